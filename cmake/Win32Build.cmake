# The Windows build (cmake/mingw-w64-x86_64.cmake, scripts/build-windows):
# no Qt and no pkg-config.
find_package(Threads REQUIRED)
enable_language(RC)
add_subdirectory(protocol)

# On once platform_net and platform_system have their win32 backends: then
# platform/ comes in whole, and the two windowed programs are built. Until
# then the portable part of platform_net stands in, enough for platform_ui
# and its tests (their posted messages: tests/platform/win32/).
set(LANCHAT_WIN32_NET OFF)
if(LANCHAT_WIN32_NET)
  add_subdirectory(platform)
else()
  add_library(platform_net
    platform/net/HostAddress.cpp
    platform/net/SocketError.cpp
    platform/net/UserDataFolder.cpp)
  target_link_libraries(platform_net PUBLIC lanchat_options protocol)
  add_subdirectory(platform/ui)
endif()
add_subdirectory(resources)

# The windowed programs: one .exe each, static (the toolchain file),
# stripped, subsystem windows, with their icon, manifest and version.
if(LANCHAT_WIN32_NET)
  add_subdirectory(server)
  add_subdirectory(client)
  foreach(program Kovalt Mirelt)
    target_link_libraries(${program} PRIVATE ${program}_resources)
    target_link_options(${program} PRIVATE -mwindows -s)
  endforeach()
endif()

# Without them client/ is out of "all": only the cores the tests link.
if(NOT LANCHAT_WIN32_NET)
  add_subdirectory(client ${CMAKE_BINARY_DIR}/client EXCLUDE_FROM_ALL)
endif()

option(BUILD_TESTING "Build the tests" ON)
if(BUILD_TESTING)
  # Debian ships no GoogleTest built for mingw: it is built from its sources,
  # which name their targets as find_package(GTest) does on Linux.
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  enable_testing()
  include(GoogleTest)
  # Tests are listed when ctest starts, not after each link: the build then
  # needs no Wine, and scripts/build-windows sets up its prefix afterwards.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
  add_subdirectory(tests)
endif()
