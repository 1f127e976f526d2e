# The Debian package: `cpack -G DEB` in a build folder makes
# korvix-calc_<version>_<arch>.deb from what `cmake --install` puts in place
# (both programs, desktop entry, icons, metainfo, manual pages, completion,
# copyright file) under /usr. dpkg-shlibdeps (Debian's dpkg-dev) works out
# Depends from the libraries the programs link. scripts/build-debian-package
# makes it from a Release build with Debian's compiler flags.
set(CPACK_PACKAGE_NAME korvix-calc)
set(CPACK_PACKAGE_VENDOR "The Korvix Calc developers")
set(CPACK_PACKAGE_CONTACT "${KORVIX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "EEPROM configuration calculator for the Korvix tachometer")
# The extended description: Debian wraps none of it, so no line is longer than 80.
set(CPACK_PACKAGE_DESCRIPTION [[
Korvix Calc prepares the configuration of the Korvix tachometer firmware,
which drives a bar of twelve LEDs. Enter one switching threshold per LED,
what the thresholds are measured in (revolutions per minute, hertz or km/h),
the input RC filter and the peak indicator's glow time, and the calculator
shows the EEPROM code of every LED on a chart. It saves the source text for
the firmware's compiler and the Intel HEX lines of the EEPROM.

The package holds the Qt 6 window korvix-calc and the command-line tool
korvix-config, which computes the same texts, writes the configuration
straight into the firmware's Intel HEX file, reads it back from one and
checks HEX files before flashing.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# xz, as Debian compresses its own packages.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
