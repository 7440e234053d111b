# The browser build: the same game folders on the layer's core, the browser's
# OS port and the web backend, compiled by emscripten into a static page in
# ${CMAKE_BINARY_DIR}/site. What the page loads is made natively first, in a
# host build of its own (folder "host"): the two resource modules, the
# program's own resource image, the help page and the tunes rendered ahead of
# time. FreeType comes from Debian's source package, fetched with
# "apt-get source" into the build folder and built once for the browser.
include(ExternalProject)

set(wb_host ${CMAKE_BINARY_DIR}/host)
set(wb_host_modules ${wb_host}/Diradedi.dll ${wb_host}/Radido.dll)
set(wb_host_resources ${wb_host}/res/woolblast-resources.dll)
set(wb_host_tunes ${wb_host}/page-tunes/rendered.stamp)
# Ninja, whatever the page's own build uses: it follows the generated
# files from one target to the next, which the host's targets need.
ExternalProject_Add(wb_host_tools
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${wb_host}
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS -DWOOLBLAST_ASSETS_ONLY=ON -DWB_PAGE_TUNES=ON -DCMAKE_BUILD_TYPE=Release
             -DWOOLBLAST_WERROR=${WOOLBLAST_WERROR}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target wb_modules wb_exe_resource_image wb_page_tunes
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${wb_host_modules} ${wb_host_resources} ${wb_host_tunes} ${wb_host}/Woolblast.html)

# FreeType 2 as Debian ships it (its patches applied), without the optional
# libraries: the game draws TrueType outlines only.
set(wb_sources ${CMAKE_BINARY_DIR}/sources)
file(GLOB wb_freetype_source LIST_DIRECTORIES true ${wb_sources}/freetype-2*)
if(NOT wb_freetype_source)
  file(MAKE_DIRECTORY ${wb_sources})
  message(STATUS "Fetching FreeType's Debian source package into ${wb_sources}")
  execute_process(COMMAND apt-get source --quiet freetype WORKING_DIRECTORY ${wb_sources} RESULT_VARIABLE fetched
                  OUTPUT_QUIET ERROR_VARIABLE why)
  file(GLOB wb_freetype_source LIST_DIRECTORIES true ${wb_sources}/freetype-2*)
  if(NOT fetched EQUAL 0 OR NOT wb_freetype_source)
    message(FATAL_ERROR "apt-get source freetype failed (${why}). tools/setup.sh --web adds the source packages "
                        "(deb-src) of the machine's archive and the tools that unpack them.")
  endif()
endif()
set(wb_freetype ${CMAKE_BINARY_DIR}/freetype)
set(wb_freetype_library ${wb_freetype}/lib/libfreetype.a)
ExternalProject_Add(wb_freetype_build
  SOURCE_DIR ${wb_freetype_source}
  BINARY_DIR ${CMAKE_BINARY_DIR}/freetype-build
  INSTALL_DIR ${wb_freetype}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${WB_EMSCRIPTEN_TOOLCHAIN} -DCMAKE_BUILD_TYPE=Release
             -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR> -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON
             -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  BUILD_BYPRODUCTS ${wb_freetype_library})
file(MAKE_DIRECTORY ${wb_freetype}/include/freetype2)
add_library(wb_freetype STATIC IMPORTED GLOBAL)
set_target_properties(wb_freetype PROPERTIES IMPORTED_LOCATION ${wb_freetype_library}
                                             INTERFACE_INCLUDE_DIRECTORIES ${wb_freetype}/include/freetype2)
add_dependencies(wb_freetype wb_freetype_build)

add_compile_options(-Wall -Wextra)
if(WOOLBLAST_WERROR)
  add_compile_options(-Werror)
endif()

add_subdirectory(platform)

wb_glob_sources(WB_GAME_SOURCES ${WB_GAME_FOLDERS})
add_library(wb_game STATIC ${WB_GAME_SOURCES})
target_include_directories(wb_game PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(wb_game PUBLIC wb_platform)

# The program's own resources (menu, icon, cursor) embedded as in the native
# program, in WebAssembly's assembly.
set(WB_EXE_RESOURCE_IMAGE ${wb_host_resources})
configure_file(${CMAKE_SOURCE_DIR}/res/embed-wasm.S.in ${CMAKE_BINARY_DIR}/embed.S @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/embed.S PROPERTIES OBJECT_DEPENDS ${wb_host_resources})

set(wb_site ${CMAKE_BINARY_DIR}/site)
add_executable(woolblast ${CMAKE_SOURCE_DIR}/platform/program/main.cpp ${CMAKE_BINARY_DIR}/embed.S)
target_link_libraries(woolblast PRIVATE wb_game wb_program wb_web)
add_dependencies(woolblast wb_host_tools)
set_target_properties(woolblast PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${wb_site} SUFFIX .js)
# The game's loop blocks in its waits: Asyncify lets those calls sleep on the
# page's timers and events, so the loop keeps its shape and the tab stays
# live. No threads (they would need cross-origin isolation). Static data
# starts above 64 KB, so that no pointer is taken for a resource number.
target_link_options(woolblast PRIVATE
  -O2 -sASYNCIFY -sASYNCIFY_IMPORTS=[wb_page_sleep,wb_page_message_box] -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sGLOBAL_BASE=65536 -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS,ENV,addRunDependency,removeRunDependency)

# The rest of the page: its own files, the modules, the help page, the
# lettering and the tunes.
set(wb_fonts LiberationSans-Regular.ttf LiberationSans-Bold.ttf LiberationSans-BoldItalic.ttf)
set(wb_font_files)
foreach(font IN LISTS wb_fonts)
  find_file(wb_font_${font} ${font} PATHS /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/liberation
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT wb_font_${font})
    wb_missing("The font ${font}" fonts-liberation2)
  endif()
  list(APPEND wb_font_files ${wb_font_${font}})
endforeach()
file(GLOB wb_page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/site/*)
add_custom_command(
  OUTPUT ${wb_site}/index.html
  COMMAND ${CMAKE_COMMAND} -E make_directory ${wb_site}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy ${wb_page_files} ${wb_host_modules} ${wb_host}/Woolblast.html ${wb_site}
  COMMAND ${CMAKE_COMMAND} -E copy ${wb_font_files} ${wb_site}/fonts
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${wb_site}/tunes
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${wb_host}/page-tunes ${wb_site}/tunes
  COMMAND ${CMAKE_COMMAND} -E rm -f ${wb_site}/tunes/rendered.stamp
  DEPENDS ${wb_page_files} ${wb_host_modules} ${wb_host_tunes} ${wb_host}/Woolblast.html ${wb_font_files}
  COMMENT "Placing the page, the modules, the lettering and the tunes in the site"
  VERBATIM)
add_custom_target(wb_site ALL DEPENDS ${wb_site}/index.html)
add_dependencies(wb_site wb_host_tools)
