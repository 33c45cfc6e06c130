# The whole program for 64-bit Windows, windows included, against a Qt built
# for MinGW-w64 (scripts/qt-mingw.sh prints its folder):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-qt.cmake -DTESSALINE_QT_MINGW=<Qt's folder>
# The Qt tools (moc, rcc) are this machine's own, of the same version.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TESSALINE_QT_MINGW)
if(NOT TESSALINE_QT_MINGW)
  message(FATAL_ERROR "TESSALINE_QT_MINGW: the folder of Qt for MinGW-w64 (scripts/qt-mingw.sh)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${TESSALINE_QT_MINGW})
list(APPEND CMAKE_PREFIX_PATH ${TESSALINE_QT_MINGW})
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# Qt's DLLs share the compiler's runtime DLLs, and so do the programs: one C++
# runtime in the process.
set(CMAKE_EXE_LINKER_FLAGS_INIT "")
