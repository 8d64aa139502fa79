# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the posix thread model, which
# gives std::thread and std::mutex). The Qt and GMP built for Windows are found in the folder
# that packaging/windows/cache.sh names, which is searched inside the roots below as well; the
# builds of that folder's Qt and GMP set CENTROID_WINDOWS_CACHE_BUILD and go without it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Qt for Windows is built with the host's Qt tools (moc, rcc, uic) of the same version.
execute_process(COMMAND dpkg-architecture -qDEB_HOST_MULTIARCH
  OUTPUT_VARIABLE centroid_host_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(QT_HOST_PATH /usr CACHE PATH "The host's Qt, whose tools build Qt for Windows")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${centroid_host_multiarch}/cmake CACHE PATH
  "The host Qt's CMake packages")

if(NOT CENTROID_WINDOWS_CACHE_BUILD)
  execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../packaging/windows/cache.sh
    OUTPUT_VARIABLE centroid_windows_cache OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND CMAKE_PREFIX_PATH ${centroid_windows_cache}/qt6 ${centroid_windows_cache}/gmp)
  list(REMOVE_DUPLICATES CMAKE_PREFIX_PATH)
endif()

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
