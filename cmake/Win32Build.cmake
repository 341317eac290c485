# The Windows build (cmake/mingw-w64-x86_64.cmake, scripts/build-windows):
# no Qt and no pkg-config; the cores, the platform layers and the server's
# host, with their tests.
find_package(Threads REQUIRED)
# mingw-w64 declares the re-entrant localtime_r of POSIX only when asked.
add_compile_definitions(_POSIX_THREAD_SAFE_FUNCTIONS)

# libgcrypt from libgcrypt-mingw-w64-dev, linked statically under the name
# the Linux build's pkg-config gives it; it needs Winsock for its entropy.
find_library(GCRYPT_LIBRARY NAMES libgcrypt.a REQUIRED)
find_library(GPG_ERROR_LIBRARY NAMES libgpg-error.a REQUIRED)
add_library(PkgConfig::GCRYPT INTERFACE IMPORTED)
set_target_properties(PkgConfig::GCRYPT PROPERTIES
  INTERFACE_LINK_LIBRARIES "${GCRYPT_LIBRARY};${GPG_ERROR_LIBRARY};ws2_32")

add_subdirectory(protocol)
add_subdirectory(platform)
# server/ also holds the server window and Kovalt, which wait for the
# Windows dialog layer: kept out of "all" until then.
add_subdirectory(server ${CMAKE_BINARY_DIR}/server EXCLUDE_FROM_ALL)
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
