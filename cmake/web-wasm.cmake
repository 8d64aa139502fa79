# SPDX-License-Identifier: GPL-3.0-or-later
# The browser edition: Qt for WebAssembly's own toolchain file, from the folder that
# packaging/web/cache.sh names, which leads on to Debian's emscripten through the emsdk folder
# there (Qt's CMake files read EMSDK while they configure).
execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../packaging/web/cache.sh
  OUTPUT_VARIABLE centroid_web_cache OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(ENV{EMSDK} ${centroid_web_cache}/emsdk)
include(${centroid_web_cache}/qt6/lib/cmake/Qt6/qt.toolchain.cmake)
