# Builds the game for the browser with Debian's emscripten (tools/setup.sh --web):
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake && cmake --build build-web
# The page is then the folder build-web/site.
set(wb_emscripten_roots $ENV{EMSCRIPTEN} /usr/share/emscripten /usr/lib/emscripten)
find_file(WB_EMSCRIPTEN_TOOLCHAIN cmake/Modules/Platform/Emscripten.cmake PATHS ${wb_emscripten_roots} NO_DEFAULT_PATH)
if(NOT WB_EMSCRIPTEN_TOOLCHAIN)
  message(FATAL_ERROR "emscripten was not found. On Debian, install the package emscripten "
                      "(tools/setup.sh --web installs what the browser build needs).")
endif()
include(${WB_EMSCRIPTEN_TOOLCHAIN})

# The linker runs emscripten's JavaScript tools under node, which must find
# Debian's node modules (acorn) even when the machine's node is not Debian's.
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
