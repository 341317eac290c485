# The Windows build (cmake/mingw-w64-x86_64.cmake, scripts/build-windows):
# no Qt and no pkg-config; the cores, the platform layers, both programs and
# the tests.
find_package(Threads REQUIRED)
enable_language(RC)
# mingw-w64 declares the re-entrant localtime_r of POSIX only when asked.
add_compile_definitions(_POSIX_THREAD_SAFE_FUNCTIONS)

# libgcrypt from libgcrypt-mingw-w64-dev, linked statically under the name
# the Linux build's pkg-config gives it; it needs Winsock for its entropy.
find_library(GCRYPT_LIBRARY NAMES libgcrypt.a REQUIRED)
find_library(GPG_ERROR_LIBRARY NAMES libgpg-error.a REQUIRED)
add_library(PkgConfig::GCRYPT INTERFACE IMPORTED)
set_target_properties(PkgConfig::GCRYPT PROPERTIES
  INTERFACE_LINK_LIBRARIES "${GCRYPT_LIBRARY};${GPG_ERROR_LIBRARY};ws2_32")

# OpenSSL, built statically for mingw-w64 by scripts/bootstrap --windows
# (scripts/openssl-mingw64) into the user's cache, outside the tree. Its
# Windows libraries: Winsock, the certificate store, the random source.
if(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(user_cache $ENV{XDG_CACHE_HOME})
else()
  set(user_cache $ENV{HOME}/.cache)
endif()
set(LANCHAT_OPENSSL_ROOT ${user_cache}/lanchat/openssl-mingw64 CACHE PATH
  "OpenSSL built statically for mingw-w64 (scripts/openssl-mingw64)")
if(NOT EXISTS ${LANCHAT_OPENSSL_ROOT}/include/openssl/ssl.h)
  message(FATAL_ERROR "No OpenSSL for mingw-w64 in ${LANCHAT_OPENSSL_ROOT}: "
    "scripts/bootstrap --windows builds it there")
endif()
set(OPENSSL_ROOT_DIR ${LANCHAT_OPENSSL_ROOT})
set(OPENSSL_USE_STATIC_LIBS ON)
# The toolchain file looks in the mingw-w64 tree only; this one is beside it.
list(APPEND CMAKE_FIND_ROOT_PATH ${LANCHAT_OPENSSL_ROOT})
find_package(OpenSSL 3.0 REQUIRED)
set_property(TARGET OpenSSL::Crypto APPEND PROPERTY INTERFACE_LINK_LIBRARIES
  user32 advapi32 bcrypt)

# Who makes the programs: their version information and their MSI packages.
set(LANCHAT_PUBLISHER "LAN チャット開発チーム")

add_subdirectory(protocol)
add_subdirectory(platform)
add_subdirectory(resources)
add_subdirectory(server)
add_subdirectory(client)

# The windowed programs: one .exe each, static (the toolchain file),
# stripped, subsystem windows, with their icon, manifest and version.
foreach(program Kovalt Mirelt)
  target_link_libraries(${program} PRIVATE ${program}_resources)
  target_link_options(${program} PRIVATE -mwindows -s)
endforeach()

# The portable zip (CPack) needs the two programs only, not "all".
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
add_subdirectory(packaging/windows)

# The benchmark build's call counter (bench/wine-relay.sh): every Winsock and
# message call of the socket layer's backend counted; off in the programs
# that ship.
option(LANCHAT_COUNT_CALLS "Count the Windows socket layer's system calls" OFF)
if(LANCHAT_COUNT_CALLS)
  get_target_property(net_sources platform_net SOURCES)
  # The files that make the calls; the others keep names of their own
  # where windows.h has macros (UserSettings, PostedMessages).
  list(FILTER net_sources INCLUDE REGEX "^net/win32/(Socket|Loop|Event|Timer|RunLoop)")
  list(TRANSFORM net_sources PREPEND ${PROJECT_SOURCE_DIR}/platform/)
  set_source_files_properties(${net_sources} TARGET_DIRECTORY platform_net PROPERTIES
    COMPILE_OPTIONS "-include;${PROJECT_SOURCE_DIR}/bench/wine/CallCount.h")
endif()

option(BUILD_TESTING "Build the tests" ON)
if(BUILD_TESTING)
  # Debian ships no GoogleTest built for mingw: it is built from its sources,
  # which name their targets as find_package(GTest) does on Linux.
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  enable_testing()
  include(GoogleTest)
  # Tests are listed when ctest starts, not after each link: the build then
  # needs no Wine, and the prefix is ctest's own fixture (WineTests.cmake).
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
  add_subdirectory(tests)
  include(cmake/WineTests.cmake)
  add_subdirectory(bench/wine)
endif()

# Only a backend folder names a system's headers, on this build too.
include(cmake/Layers.cmake)
lanchat_forbid_system_includes()
