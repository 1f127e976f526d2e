# Runs korvix-calc as on a machine without a display (DISPLAY, WAYLAND_DISPLAY
# and QT_QPA_PLATFORM unset): -DPROGRAM, -DARGUMENTS (separated by "|"),
# -DSTATUS (the exit status it must give), -DOUTPUT (its standard output,
# exactly, or a regular expression it must match after "MATCHES ") and -DERROR (a regular expression its standard error must match;
# empty: nothing on standard error).
string(REPLACE "|" ";" arguments "${ARGUMENTS}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
        "${PROGRAM}" ${arguments}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE error)
set(call "korvix-calc ${ARGUMENTS}")
if(NOT status STREQUAL STATUS)
    message(FATAL_ERROR "${call}: exit status ${status}, expected ${STATUS}\n${output}${error}")
endif()
if(OUTPUT MATCHES "^MATCHES ")
    string(SUBSTRING "${OUTPUT}" 8 -1 pattern)
    if(NOT output MATCHES "${pattern}")
        message(FATAL_ERROR "${call}: standard output\n[${output}]\ndoes not match [${pattern}]")
    endif()
elseif(NOT output STREQUAL OUTPUT)
    message(FATAL_ERROR "${call}: standard output\n[${output}]\nexpected\n[${OUTPUT}]")
endif()
if((ERROR STREQUAL "" AND NOT error STREQUAL "") OR NOT error MATCHES "${ERROR}")
    message(FATAL_ERROR "${call}: standard error\n[${error}]\ndoes not match [${ERROR}]")
endif()
