# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening flags, as dpkg-buildflags gives them with hardening=+all: the stack
# protector, _FORTIFY_SOURCE, format checks, full RELRO with immediate binding (PIE is g++'s
# default on Debian). The build type keeps its own optimisation and debug flags, so the
# optimised build stays -O3. The source path mapping that dpkg-buildflags adds records source
# paths relative to the source folder, wherever the tree is checked out.
find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

function(centroid_debian_flags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            "DEB_CFLAGS_MAINT_STRIP=-g -O2" "DEB_CXXFLAGS_MAINT_STRIP=-g -O2"
            ${DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

centroid_debian_flags(CPPFLAGS cppflags)
centroid_debian_flags(CXXFLAGS cxxflags)
centroid_debian_flags(LDFLAGS ldflags)
foreach(required -D_FORTIFY_SOURCE=2 -fstack-protector-strong)
  if(NOT required IN_LIST cppflags AND NOT required IN_LIST cxxflags)
    message(FATAL_ERROR "dpkg-buildflags gives no ${required}: ${cppflags} ${cxxflags}")
  endif()
endforeach()
if(NOT "-Wl,-z,now" IN_LIST ldflags)
  message(FATAL_ERROR "dpkg-buildflags gives no immediate binding: ${ldflags}")
endif()
message(STATUS "Hardening: ${cppflags} ${cxxflags} ${ldflags}")
add_compile_options(${cppflags} ${cxxflags})
add_link_options(${ldflags})
