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
# README.txt's heading is underlined to its length, whatever the version's.
set(KORVIX_README_HEADING "Korvix Calc ${PROJECT_VERSION} for Windows")
string(LENGTH "${KORVIX_README_HEADING}" heading_length)
string(REPEAT "=" ${heading_length} KORVIX_README_UNDERLINE)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in ${windows_texts}/README.txt
    @ONLY NEWLINE_STYLE CRLF)
install(FILES ${windows_texts}/LICENSE.txt ${windows_texts}/README.txt DESTINATION .)
# MinGW-w64's threads library (winpthreads) is linked into both programs: its
# MIT and BSD notices travel with them.
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/winpthreads-NOTICE.txt
    ${windows_texts}/winpthreads-NOTICE.txt NEWLINE_STYLE CRLF)
install(FILES ${windows_texts}/winpthreads-NOTICE.txt DESTINATION licenses)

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
# An earlier installation is removed by its own uninstaller before the files are
# written, wherever it lies, without a question: the question CPack would ask
# is English whatever the language of the installer's pages and of Windows'
# buttons. (A "\\\\" here is one backslash in the installer's script: CPack
# writes these texts into its configuration file as they are.)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL OFF)
set(korvix_vendor_key "Software\\\\${CPACK_PACKAGE_VENDOR}")
set(korvix_install_key "${korvix_vendor_key}\\\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}")
set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS "
  Push $0
  ReadRegStr $0 SHCTX '${korvix_install_key}' ''
  StrCmp $0 '' korvix_no_earlier_installation
  IfFileExists '$0\\\\Uninstall.exe' 0 korvix_no_earlier_installation
  ExecWait '\\\"$0\\\\Uninstall.exe\\\" /S _?=$0'
  Delete '$0\\\\Uninstall.exe'
  RMDir '$0'
  korvix_no_earlier_installation:
  Pop $0
  SetOutPath '$INSTDIR'
")
# "Open with" of .hex files lists the window through a ProgID of its own;
# the default program of .hex, which other firmware tools use, stays as it was.
set(korvix_progid "KorvixCalc.hex")
set(korvix_classes "Software\\\\Classes")
# The entry Windows lists under installed apps gets the folder and the size
# (in KiB, which Settings shows), and the Start-menu folder only the program:
# Windows 10 and later uninstall through that entry, so the "Uninstall"
# shortcut CPack's template always makes is removed again here.
set(korvix_uninstall_key "Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  Delete '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\Uninstall.lnk'
  WriteRegStr SHCTX '${korvix_uninstall_key}' 'InstallLocation' '$INSTDIR'
  Push $0
  Push $1
  Push $2
  !insertmacro GetSizeCall '$INSTDIR' '/S=0K' $0 $1 $2
  WriteRegDWORD SHCTX '${korvix_uninstall_key}' 'EstimatedSize' $0
  Pop $2
  Pop $1
  Pop $0
  WriteRegStr SHCTX '${korvix_classes}\\\\${korvix_progid}' '' 'Intel HEX'
  WriteRegStr SHCTX '${korvix_classes}\\\\${korvix_progid}\\\\DefaultIcon' '' '$INSTDIR\\\\korvix-calc.exe,0'
  WriteRegStr SHCTX '${korvix_classes}\\\\${korvix_progid}\\\\shell\\\\open\\\\command' '' '\\\"$INSTDIR\\\\korvix-calc.exe\\\" \\\"%1\\\"'
  WriteRegStr SHCTX '${korvix_classes}\\\\.hex\\\\OpenWithProgids' '${korvix_progid}' ''
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  DeleteRegValue SHCTX '${korvix_classes}\\\\.hex\\\\OpenWithProgids' '${korvix_progid}'
  DeleteRegKey /ifempty SHCTX '${korvix_classes}\\\\.hex\\\\OpenWithProgids'
  DeleteRegKey /ifempty SHCTX '${korvix_classes}\\\\.hex'
  DeleteRegKey SHCTX '${korvix_classes}\\\\${korvix_progid}'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
")
# The uninstaller removes the key of the installation folder, and then its
# parent, the vendor's key, which only the installer made (this runs after the
# removal of the inner key; CPack's own uninstaller leaves the parent).
set(CPACK_NSIS_DELETE_ICONS_EXTRA "
  DeleteRegKey /ifempty SHCTX '${korvix_vendor_key}'
")
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# A 64-bit installer, as the programs are: it runs where they run, and
# installs into the 64-bit Program Files and registry.
# The installer's pages name the program, not the installer's maker (set here:
# CPack's own setting adds a /TRIM option that a 64-bit installer refuses).
set(CPACK_NSIS_DEFINES "Target amd64-unicode\n!include FileFunc.nsh\nBrandingText \\\"Korvix Calc ${PROJECT_VERSION}\\\"")
include(CPack)
