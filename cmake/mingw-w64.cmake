# Cross build for 64-bit Windows with Debian's MinGW-w64 (POSIX threads);
# the programs run under Wine for the tests.
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DKUMOZA_BUILD_UI=OFF
# The window too, with the Qt for Windows scripts/build-qt-windows makes (`make windows`):
#   cmake … -DCMAKE_PREFIX_PATH=<its folder> -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
# The compilers and the search root: the ones Qt for Windows is built with.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-qt.cmake)
# Qt for Windows, given by CMAKE_PREFIX_PATH, lies outside that root: searched as one.
if(CMAKE_PREFIX_PATH)
  list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
endif()
# Static linking: the programs need no MinGW runtime DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Wine with its own prefix inside the build folder, quiet.
set(CMAKE_CROSSCOMPILING_EMULATOR
    /usr/bin/env WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
    /usr/lib/wine/wine64)
