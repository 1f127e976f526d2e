# korvix_add_windows_resources(TARGET DESCRIPTION text [ICON]): the program file
# that Windows shows carries the version information of the project, the
# manifest of resources/windows.manifest and, with ICON, the icon ICON0.
function(korvix_add_windows_resources target)
    cmake_parse_arguments(PARSE_ARGV 1 resource "ICON" "DESCRIPTION" "")
    set(KORVIX_RC_FILE_NAME ${target}.exe)
    set(KORVIX_RC_DESCRIPTION "${resource_DESCRIPTION}")
    set(KORVIX_RC_SOURCE_DIR ${PROJECT_SOURCE_DIR}/resources)
    set(rc_file ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/resources/windows.rc.in ${rc_file} @ONLY)
    target_sources(${target} PRIVATE ${rc_file})
    if(resource_ICON)
        set_source_files_properties(${rc_file} PROPERTIES COMPILE_DEFINITIONS KORVIX_RC_ICON)
    endif()
    # The resource compiler rereads the manifest and the icon when they change.
    set_source_files_properties(${rc_file} PROPERTIES OBJECT_DEPENDS
        "${PROJECT_SOURCE_DIR}/resources/windows.manifest;${PROJECT_SOURCE_DIR}/resources/icon0.ico")
endfunction()
