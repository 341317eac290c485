# The Windows build (cmake/mingw-w64-x86_64.cmake, scripts/build-windows):
# no Qt and no pkg-config, so for now the portable cores and their tests.
add_subdirectory(protocol)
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
