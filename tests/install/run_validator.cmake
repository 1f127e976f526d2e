# Runs a validator on one file: -DTOOL (the program, or ...-NOTFOUND),
# -DTOOL_ARGUMENTS (before the file), -DPACKAGE (the Debian package that has
# it) and -DFILE. Fails on a missing tool, a non-zero exit or any complaint.
if(NOT TOOL OR TOOL MATCHES "-NOTFOUND$")
    message(FATAL_ERROR "the validator is not installed: install Debian's ${PACKAGE} "
        "(the README's test command does) to check ${FILE}")
endif()
execute_process(
    COMMAND ${TOOL} ${TOOL_ARGUMENTS} ${FILE}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
message("${output}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TOOL} refuses ${FILE} (exit status ${result})")
endif()
# desktop-file-validate says nothing about a clean file, but exits 0 on warnings;
# appstreamcli exits 0 on pedantic hints and infos, each a line such as "P: id:3: tag".
if((PACKAGE STREQUAL "desktop-file-utils" AND NOT output STREQUAL "")
        OR output MATCHES "(^|\n)[EWIP]: ")
    message(FATAL_ERROR "${TOOL} complains about ${FILE}")
endif()
