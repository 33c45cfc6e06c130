# Cross-compiling the parts that need no Qt for 64-bit Windows with MinGW-w64:
#   cmake -S . -B build-mingw -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DTESSALINE_FENETRES=OFF
# The "posix" compilers carry std::thread and std::mutex; the programs are
# linked statically so that they run without the compiler's DLLs beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TESSALINE_MINGW x86_64-w64-mingw32)

find_program(CMAKE_C_COMPILER NAMES ${TESSALINE_MINGW}-gcc-posix ${TESSALINE_MINGW}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${TESSALINE_MINGW}-g++-posix ${TESSALINE_MINGW}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${TESSALINE_MINGW}-windres windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TESSALINE_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Tests run through Wine when it is there.
find_program(TESSALINE_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(TESSALINE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TESSALINE_WINE})
endif()
