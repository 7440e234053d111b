# The conformance program: the test files that ask only what Windows itself
# answers, built with GoogleTest from its sources (Debian's googletest
# package, as libgtest-dev brings it) for this build's machine. Each fixture
# that resets the layer between tests has its Windows twin in twins/.
set(WB_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source folder")
if(NOT EXISTS ${WB_GTEST_SOURCE}/googletest/CMakeLists.txt)
  wb_missing("GoogleTest's sources (for the conformance tests; -DWOOLBLAST_TESTS=OFF builds without them)"
             libgtest-dev)
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${WB_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

set(wb_tests ${CMAKE_SOURCE_DIR}/tests)
set(wb_conformance_sources
  ${wb_tests}/gfx/blit.cpp
  ${wb_tests}/gfx/surfaces.cpp
  ${wb_tests}/gfx/gdi.cpp
  ${wb_tests}/gfx/pixels.cpp
  ${wb_tests}/gfx/window_off_screen_test.cpp
  ${wb_tests}/user/user_fixture.cpp
  ${wb_tests}/user/message_queue_test.cpp
  ${wb_tests}/user/windows_test.cpp
  ${wb_tests}/user/menu_items_test.cpp
  ${wb_tests}/user/menu_resources_test.cpp
  ${wb_tests}/kernel/kernel_helpers.cpp
  ${wb_tests}/kernel/files_test.cpp
  ${wb_tests}/kernel/temp_files_test.cpp
  ${wb_tests}/kernel/resource_lookup_test.cpp
  ${wb_tests}/kernel/module_handles_test.cpp
  ${wb_tests}/sound/sound_fixture.cpp
  ${wb_tests}/sound/direct_sound_buffers_test.cpp
  ${wb_tests}/sound/mci_commands_test.cpp)
file(GLOB wb_twins CONFIGURE_DEPENDS ${wb_tests}/windows/twins/*.cpp)
# The program carries the game's own resources, as the layer's test programs
# do.
add_executable(conformance ${wb_conformance_sources} ${wb_twins} ${wb_rc})
target_include_directories(conformance PRIVATE ${wb_tests})
target_link_libraries(conformance PRIVATE GTest::gtest_main ddraw dsound dxguid winmm gdi32 user32)
target_link_options(conformance PRIVATE -static)
add_dependencies(conformance wb_host_tools wb_beside_game wb_kernel_fixture)

# The kernel tests' resource module, for this machine: resources only, no
# code and no entry point.
add_library(wb_kernel_fixture MODULE ${wb_tests}/kernel/fixture.rc)
set_target_properties(wb_kernel_fixture PROPERTIES OUTPUT_NAME KernelFixture PREFIX "" SUFFIX ".dll"
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} LINKER_LANGUAGE C)
target_link_options(wb_kernel_fixture PRIVATE -nostdlib -Wl,--entry=0)
target_link_libraries(wb_kernel_fixture PRIVATE -nostdlib)
