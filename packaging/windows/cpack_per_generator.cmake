# Read by cpack once per generator: the installer is ...-win64-setup.exe,
# the portable zip ...-win64.zip.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
