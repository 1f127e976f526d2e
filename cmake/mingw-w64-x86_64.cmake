# Cross-compiling for 64-bit Windows with MinGW-w64 on Debian. Programs are
# linked statically, C++ runtime and threads included, so that a .exe needs no
# DLL beside it but those of Windows itself.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64-compilers.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
