# Small helpers shared by the build files.

# Collects the C++ sources of the given folders (relative to the top).
function(wb_glob_sources out)
  set(found)
  foreach(dir IN LISTS ARGN)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND found ${sources})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Stops the configuration when something the build needs is missing, naming
# the Debian package that has it.
function(wb_missing what package)
  message(FATAL_ERROR "${what} was not found. On Debian, install the package ${package} "
                      "(tools/setup.sh installs everything the game needs; tools/setup.sh --test adds "
                      "what the tests need).")
endfunction()

# A library found through pkg-config, as the imported target PkgConfig::<prefix>.
macro(wb_require_pkg prefix module package)
  pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${module})
  if(NOT ${prefix}_FOUND)
    wb_missing("The library ${module} (through pkg-config)" ${package})
  endif()
endmacro()

# A program, its path in the cache variable <var>.
function(wb_require_program var package)
  find_program(${var} NAMES ${ARGN})
  if(NOT ${var})
    list(JOIN ARGN " or " names)
    wb_missing("The program ${names}" ${package})
  endif()
endfunction()

# The link time stamp of every module: SOURCE_DATE_EPOCH when the build is
# given one (as packagers do), else none, so the same sources always give the
# same bytes.
set(WB_MODULE_TIMESTAMP 0)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH must be a whole number of seconds, not \"$ENV{SOURCE_DATE_EPOCH}\"")
  endif()
  set(WB_MODULE_TIMESTAMP $ENV{SOURCE_DATE_EPOCH})
endif()

# The machine the resource modules are linked for: the Linux layer reads
# either; Windows loads only its own.
set(WB_RESOURCE_MACHINE X86 CACHE STRING "Machine of the resource modules (X86 or X64)")

# A resource-only PE module made from an .rc file: llvm-rc compiles it and
# lld-link links it without an entry point. DEPENDS names the generated files
# the .rc pulls in; INCLUDE the folders it finds them in.
function(wb_add_resource_dll target)
  cmake_parse_arguments(ARG "" "RC;OUTPUT" "DEPENDS;INCLUDE" ${ARGN})
  wb_require_program(LLVM_RC llvm llvm-rc llvm-rc-14)
  wb_require_program(LLD_LINK lld lld-link lld-link-14)
  get_filename_component(stem ${ARG_OUTPUT} NAME_WE)
  set(res ${CMAKE_CURRENT_BINARY_DIR}/${stem}.res)
  set(includes)
  foreach(dir IN LISTS ARG_INCLUDE)
    list(APPEND includes /I ${dir})
  endforeach()
  # "--" ends the options: llvm-rc reads a path such as /check/... as its /C
  # code-page switch.
  add_custom_command(
    OUTPUT ${res}
    COMMAND ${LLVM_RC} /nologo ${includes} /FO ${res} -- ${ARG_RC}
    DEPENDS ${ARG_RC} ${ARG_DEPENDS}
    COMMENT "Compiling resources ${ARG_RC}"
    VERBATIM)
  add_custom_command(
    OUTPUT ${ARG_OUTPUT}
    COMMAND ${LLD_LINK} /nologo /TIMESTAMP:${WB_MODULE_TIMESTAMP} /DLL /NOENTRY /MACHINE:${WB_RESOURCE_MACHINE}
            /OUT:${ARG_OUTPUT} ${res}
    DEPENDS ${res}
    COMMENT "Linking resource module ${ARG_OUTPUT}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${ARG_OUTPUT})
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/key_table.cmake)
