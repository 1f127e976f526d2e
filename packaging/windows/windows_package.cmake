# The Windows packages, made by `cpack` in a Windows build folder from what
# `cmake --install` puts in place (both programs at the top, LICENSE.txt,
# README.txt and, with a static Qt, Qt's licences in licenses/):
#   korvix-calc-<version>-win64-setup.exe  an installer (NSIS): Program Files,
#                                          a Start-menu shortcut, an uninstaller
#                                          registered with Windows; /S installs
#                                          silently, /D= chooses the folder
#   korvix-calc-<version>-win64.zip        the portable form
# scripts/build-windows makes both.
set(windows_texts ${CMAKE_CURRENT_BINARY_DIR}/packaging/windows)
# Windows' own editor shows CR LF line ends.
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${windows_texts}/LICENSE.txt NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in ${windows_texts}/README.txt
    @ONLY NEWLINE_STYLE CRLF)
install(FILES ${windows_texts}/LICENSE.txt ${windows_texts}/README.txt DESTINATION .)

# A static Qt is part of the programs: its licence (LGPLv3, which builds on
# the GPLv3), how a user can relink the programs with another Qt, and the
# notices of the code that Qt bundles travel with them. scripts/build-windows-qt
# put them beside the Qt it built.
if(KORVIX_STATIC_QT)
    set(qt_licenses ${QT6_INSTALL_PREFIX}/licenses)
    foreach(file LGPL-3.0-only.txt GPL-3.0-only.txt THIRD-PARTY-NOTICES.txt)
        if(NOT EXISTS ${qt_licenses}/${file})
            message(FATAL_ERROR "${qt_licenses}/${file} is missing: build Qt with scripts/build-windows-qt")
        endif()
    endforeach()
    file(STRINGS ${QT6_INSTALL_PREFIX}/debian-source-version KORVIX_QT_DEBIAN_VERSION LIMIT_COUNT 1)
    set(KORVIX_QT_VERSION ${Qt6_VERSION})
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/Qt-NOTICE.txt.in
        ${windows_texts}/Qt-NOTICE.txt @ONLY NEWLINE_STYLE CRLF)
    foreach(file LGPL-3.0-only.txt GPL-3.0-only.txt THIRD-PARTY-NOTICES.txt)
        configure_file(${qt_licenses}/${file} ${windows_texts}/${file} COPYONLY)
    endforeach()
    install(FILES ${windows_texts}/Qt-NOTICE.txt
        ${windows_texts}/LGPL-3.0-only.txt ${windows_texts}/GPL-3.0-only.txt
        ${windows_texts}/THIRD-PARTY-NOTICES.txt
        DESTINATION licenses)
endif()

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME korvix-calc)
set(CPACK_PACKAGE_VENDOR "The Korvix Calc developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "EEPROM configuration calculator for the Korvix tachometer")
set(CPACK_PACKAGE_FILE_NAME korvix-calc-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
# The installer gets its own name (-setup.exe); CPack reads this file per generator.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/windows/cpack_per_generator.cmake)

set(CPACK_PACKAGE_INSTALL_DIRECTORY "Korvix Calc")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Korvix Calc")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME "Korvix Calc")
set(CPACK_NSIS_DISPLAY_NAME "Korvix Calc")
set(CPACK_RESOURCE_FILE_LICENSE ${windows_texts}/LICENSE.txt)
# The Start-menu shortcut "Korvix Calc" to the window.
set(CPACK_PACKAGE_EXECUTABLES korvix-calc "Korvix Calc")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME korvix-calc.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/icon0.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/icon0.ico)
set(CPACK_NSIS_URL_INFO_ABOUT ${PROJECT_HOMEPAGE_URL})
set(CPACK_NSIS_CONTACT "${KORVIX_MAINTAINER}")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# A 64-bit installer, as the programs are: it runs where they run, and
# installs into the 64-bit Program Files and registry.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
include(CPack)
