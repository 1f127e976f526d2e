# korvix_add_compiled_resources(TARGET NAME PREFIX FILE...): compiles the files
# into TARGET as the resources PREFIX/<file name>, which the program reaches
# after Q_INIT_RESOURCE(NAME). The toolkit's qt_add_resources writes its list of
# the files (a .qrc) only when CMake configures the build folder, and no build
# step makes it again: a build folder that has lost it fails with "missing and
# no known rule to make it" until CMake runs again. Here a build step writes the
# list, so every build can make what it needs.
function(korvix_add_compiled_resources target name prefix)
    set(files ${ARGN})
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc)
    set(source_file ${CMAKE_CURRENT_BINARY_DIR}/qrc_${name}.cpp)
    add_custom_command(OUTPUT ${list_file}
        COMMAND ${CMAKE_COMMAND} -DOUTPUT=${list_file} -DPREFIX=${prefix} "-DFILES=${files}"
            -P ${PROJECT_SOURCE_DIR}/cmake/write_resource_list.cmake
        DEPENDS ${PROJECT_SOURCE_DIR}/cmake/write_resource_list.cmake
        COMMENT "Listing the resources ${name}"
        VERBATIM)
    # A target Qt without zstd cannot unpack what a host rcc packed with it.
    set(options)
    if(NOT QT_FEATURE_zstd)
        list(APPEND options --no-zstd)
    endif()
    add_custom_command(OUTPUT ${source_file}
        COMMAND Qt6::rcc --name ${name} ${options} --output ${source_file} ${list_file}
        DEPENDS ${list_file} ${files} Qt6::rcc
        COMMENT "Compiling the resources ${name}"
        VERBATIM)
    set_source_files_properties(${source_file} PROPERTIES SKIP_AUTOGEN ON GENERATED ON)
    target_sources(${target} PRIVATE ${source_file})
endfunction()
