# The Windows build: the same game folders against the real Windows API and
# none of platform/. The pictures, sounds, tunes and the two resource modules
# come from the host's asset tools, built first in a host build of their own
# (build folder "host"), with the modules linked for this build's machine.
include(ExternalProject)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(wb_machine X64)
else()
  set(wb_machine X86)
endif()
set(wb_host ${CMAKE_BINARY_DIR}/host)
set(wb_host_assets ${wb_host}/assets)
set(wb_host_modules ${wb_host}/Diradedi.dll ${wb_host}/Radido.dll)
set(wb_exe_pictures ${wb_host_assets}/woolblast.ico ${wb_host_assets}/gunsight.cur)
ExternalProject_Add(wb_host_tools
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${wb_host}
  CMAKE_ARGS -DWOOLBLAST_ASSETS_ONLY=ON -DWB_RESOURCE_MACHINE=${wb_machine} -DCMAKE_BUILD_TYPE=Release
             -DWOOLBLAST_WERROR=${WOOLBLAST_WERROR}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target wb_modules wb_art
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${wb_host_modules} ${wb_exe_pictures} ${wb_host}/Woolblast.html)

enable_language(RC)
add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-Wall> $<$<COMPILE_LANGUAGE:C,CXX>:-Wextra>
                    $<$<AND:$<BOOL:${WOOLBLAST_WERROR}>,$<COMPILE_LANGUAGE:C,CXX>>:-Werror>)

wb_glob_sources(WB_GAME_SOURCES ${WB_GAME_FOLDERS})
set(wb_rc ${CMAKE_SOURCE_DIR}/res/woolblast.rc)
add_executable(woolblast WIN32 ${WB_GAME_SOURCES} ${wb_rc})
target_include_directories(woolblast PRIVATE ${CMAKE_SOURCE_DIR})
set_property(SOURCE ${wb_rc} APPEND PROPERTY INCLUDE_DIRECTORIES ${wb_host_assets})
set_property(SOURCE ${wb_rc} APPEND PROPERTY OBJECT_DEPENDS ${wb_exe_pictures})
target_link_libraries(woolblast PRIVATE ddraw dsound dxguid winmm gdi32 user32 shell32 dbghelp)
# No compiler runtime DLLs to carry: the folder plays as it is copied.
target_link_options(woolblast PRIVATE -static)
add_dependencies(woolblast wb_host_tools)

# The application manifest: the systems the game is written for, its DPI
# behaviour and its code page (the manifest says why).
string(REPLACE "." ";" wb_version_parts ${PROJECT_VERSION})
list(APPEND wb_version_parts 0 0 0)
list(SUBLIST wb_version_parts 0 4 wb_version_parts)
list(JOIN wb_version_parts "." WB_VERSION_QUAD)
set(wb_manifest_folder ${CMAKE_BINARY_DIR}/manifest)
configure_file(${CMAKE_SOURCE_DIR}/res/windows/woolblast.exe.manifest.in ${wb_manifest_folder}/woolblast.exe.manifest @ONLY)
set(wb_manifest_rc ${CMAKE_SOURCE_DIR}/res/windows/manifest.rc)
target_sources(woolblast PRIVATE ${wb_manifest_rc})
set_property(SOURCE ${wb_manifest_rc} APPEND PROPERTY INCLUDE_DIRECTORIES ${wb_manifest_folder})
set_property(SOURCE ${wb_manifest_rc} APPEND PROPERTY OBJECT_DEPENDS ${wb_manifest_folder}/woolblast.exe.manifest)

# The program's link time stamp is the modules': the linker takes it from
# SOURCE_DATE_EPOCH, given to it here whatever the environment of the build.
set_property(TARGET woolblast PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${WB_MODULE_TIMESTAMP}")

# The modules and the help page beside the program.
set(wb_beside ${CMAKE_BINARY_DIR}/Diradedi.dll ${CMAKE_BINARY_DIR}/Radido.dll ${CMAKE_BINARY_DIR}/Woolblast.html)
add_custom_command(
  OUTPUT ${wb_beside}
  COMMAND ${CMAKE_COMMAND} -E copy ${wb_host_modules} ${wb_host}/Woolblast.html ${CMAKE_BINARY_DIR}
  DEPENDS ${wb_host_modules} ${wb_host}/Woolblast.html
  COMMENT "Placing the resource modules and the help page beside the game"
  VERBATIM)
add_custom_target(wb_beside_game ALL DEPENDS ${wb_beside})
add_dependencies(wb_beside_game wb_host_tools)

# The layer's tests of Windows behaviour, built a second time against the
# real API, to run under Wine beside the layer's run of them.
option(WOOLBLAST_TESTS "Build the conformance tests (needs GoogleTest's sources, libgtest-dev)" ON)
if(WOOLBLAST_TESTS)
  include(${CMAKE_SOURCE_DIR}/tests/windows/conformance.cmake)
endif()
