# Installs the build into a fresh prefix and compares the installed files with
# the expected list: -DBUILD_DIR, -DCONFIG, -DPREFIX, -DBINDIR and -DEXPECTED
# (paths below the prefix, separated by "|"). With -DGUI=ON and -DAPPSTREAMCLI
# it also runs the installed korvix-calc --version and validates the installed
# tree: the metainfo's launchable must find the installed desktop entry and its
# icon, with not even a pedantic hint.
file(REMOVE_RECURSE "${PREFIX}")
set(config_arguments)
if(CONFIG)
    set(config_arguments --config "${CONFIG}")
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}" ${config_arguments}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

string(REPLACE "|" ";" expected "${EXPECTED}")
list(SORT expected)
file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)

set(missing ${expected})
list(REMOVE_ITEM missing ${installed})
set(unexpected ${installed})
list(REMOVE_ITEM unexpected ${expected})
if(missing OR unexpected)
    string(REPLACE ";" "\n  " missing "${missing}")
    string(REPLACE ";" "\n  " unexpected "${unexpected}")
    message(FATAL_ERROR "the installation differs from the expected file list\n"
        "missing:\n  ${missing}\nnot expected:\n  ${unexpected}")
endif()

# The installed tool runs from the prefix.
execute_process(
    COMMAND "${PREFIX}/${BINDIR}/korvix-config" --help
    RESULT_VARIABLE result
    OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PREFIX}/${BINDIR}/korvix-config --help exits with ${result}")
endif()
if(GUI)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
            "${PREFIX}/${BINDIR}/korvix-calc" --version
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output)
    if(NOT result EQUAL 0 OR NOT output MATCHES "^korvix-calc [0-9]")
        message(FATAL_ERROR "${PREFIX}/${BINDIR}/korvix-calc --version exits with ${result}: ${output}")
    endif()
endif()
if(GUI AND APPSTREAMCLI AND NOT APPSTREAMCLI MATCHES "-NOTFOUND$")
    execute_process(
        COMMAND "${APPSTREAMCLI}" validate-tree --pedantic --no-net "${PREFIX}"
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(NOT result EQUAL 0 OR output MATCHES "(^|\n)[EWIP]: ")
        message(FATAL_ERROR "appstreamcli validate-tree refuses the installation:\n${output}")
    endif()
endif()
file(REMOVE_RECURSE "${PREFIX}")
