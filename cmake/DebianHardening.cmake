# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening flags, as dpkg-buildflags gives them with hardening=+all: the stack
# protector, _FORTIFY_SOURCE, format checks, full RELRO with immediate binding (PIE is g++'s
# default on Debian); and stack clash and control flow protection, which Debian 13 gives and
# Debian 12 does not, added where the release lacks them. The build type keeps its own
# optimisation and debug flags, so the optimised build stays -O3. The source path mapping that
# dpkg-buildflags adds records source paths relative to the source folder, wherever the tree is
# checked out.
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
# Whether FLAGS hold a flag that matches REGEX.
function(centroid_has_flag regex out)
  set(flags ${ARGN})
  list(FILTER flags INCLUDE REGEX "^${regex}$")
  if(flags)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Debian 12 and 13 give _FORTIFY_SOURCE=2; later releases may give level 3.
foreach(required "-D_FORTIFY_SOURCE=[23]" -fstack-protector-strong)
  centroid_has_flag("${required}" found ${cppflags} ${cxxflags})
  if(NOT found)
    message(FATAL_ERROR "dpkg-buildflags gives no ${required}: ${cppflags} ${cxxflags}")
  endif()
endforeach()
# Each protection once: the release's own form of the flag (e.g. -fcf-protection=full) counts.
include(CheckCXXCompilerFlag)
foreach(protection -fstack-clash-protection -fcf-protection)
  centroid_has_flag("${protection}(=.*)?" found ${cppflags} ${cxxflags})
  if(NOT found)
    string(MAKE_C_IDENTIFIER "CENTROID_CXX_HAS${protection}" supported)
    check_cxx_compiler_flag(${protection} ${supported})
    if(NOT ${supported})
      message(FATAL_ERROR "The compiler does not take ${protection}")
    endif()
    list(APPEND cxxflags ${protection})
  endif()
endforeach()
if(NOT "-Wl,-z,now" IN_LIST ldflags)
  message(FATAL_ERROR "dpkg-buildflags gives no immediate binding: ${ldflags}")
endif()
message(STATUS "Hardening: ${cppflags} ${cxxflags} ${ldflags}")
add_compile_options(${cppflags} ${cxxflags})
add_link_options(${ldflags})
