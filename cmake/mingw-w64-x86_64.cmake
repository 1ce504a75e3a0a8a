# Cross-build for 64-bit Windows with Debian's MinGW-w64 (posix threads, for std::thread and
# friends); the test programs run under Wine through run-with-wine.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Libraries and headers come from the MinGW tree only; Linux ones would not link or compile.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's own DLLs are linked in, so a test program runs without copying them next to it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The test programs run under Wine; the build folder holds its prefix unless WINEPREFIX is set.
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${CMAKE_CURRENT_LIST_DIR}/run-with-wine.sh;${CMAKE_BINARY_DIR}/wine-prefix")
