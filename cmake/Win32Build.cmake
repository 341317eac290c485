# The Windows build (cmake/mingw-w64-x86_64.cmake, scripts/build-windows):
# no Qt and no pkg-config.
find_package(Threads REQUIRED)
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

# client/ also holds the Qt window and program, which have no Windows
# backend yet: kept out of "all", so only the cores the tests link are built.
add_subdirectory(client ${CMAKE_BINARY_DIR}/client EXCLUDE_FROM_ALL)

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
