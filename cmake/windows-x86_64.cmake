# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the posix thread model, which
# gives std::thread and std::mutex). The Qt and GMP that scripts/windows-package.sh builds for
# Windows are found in its cache, /var/cache/centroid/windows unless CENTROID_WINDOWS_CACHE
# names another.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(DEFINED ENV{CENTROID_WINDOWS_CACHE})
  set(centroid_windows_cache $ENV{CENTROID_WINDOWS_CACHE})
else()
  set(centroid_windows_cache /var/cache/centroid/windows)
endif()
list(APPEND CMAKE_PREFIX_PATH ${centroid_windows_cache}/qt6 ${centroid_windows_cache}/gmp)
list(REMOVE_DUPLICATES CMAKE_PREFIX_PATH)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${CMAKE_PREFIX_PATH})
if(DEFINED ENV{CENTROID_WINDOWS_CACHE})
  set(centroid_windows_cache $ENV{CENTROID_WINDOWS_CACHE})
else()
  set(centroid_windows_cache /var/cache/centroid/windows)
endif()
list(APPEND CMAKE_PREFIX_PATH ${centroid_windows_cache}/qt6 ${centroid_windows_cache}/gmp)
list(REMOVE_DUPLICATES CMAKE_PREFIX_PATH)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
if(DEFINED ENV{CENTROID_WINDOWS_CACHE})
  set(centroid_windows_cache $ENV{CENTROID_WINDOWS_CACHE})
else()
  set(centroid_windows_cache /var/cache/centroid/windows)
endif()
list(APPEND CMAKE_PREFIX_PATH ${centroid_windows_cache}/qt6 ${centroid_windows_cache}/gmp)
list(REMOVE_DUPLICATES CMAKE_PREFIX_PATH)

set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
if(DEFINED ENV{CENTROID_WINDOWS_CACHE})
  set(centroid_windows_cache $ENV{CENTROID_WINDOWS_CACHE})
else()
  set(centroid_windows_cache /var/cache/centroid/windows)
endif()
list(APPEND CMAKE_PREFIX_PATH ${centroid_windows_cache}/qt6 ${centroid_windows_cache}/gmp)
list(REMOVE_DUPLICATES CMAKE_PREFIX_PATH)

set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
if(DEFINED ENV{CENTROID_WINDOWS_CACHE})
  set(centroid_windows_cache $ENV{CENTROID_WINDOWS_CACHE})
else()
  set(centroid_windows_cache /var/cache/centroid/windows)
endif()
list(APPEND CMAKE_PREFIX_PATH ${centroid_windows_cache}/qt6 ${centroid_windows_cache}/gmp)
list(REMOVE_DUPLICATES CMAKE_PREFIX_PATH)

set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
