# The Windows build's tests under Wine, so that ctest alone runs them: the
# Wine prefix as a fixture every test requires (scripts/wine-prefix makes it
# fresh, with its locale and, without a display, a virtual one; the cleanup
# stops its server), and, given a Linux build, the tests between the two
# builds. Included once every test is declared.

set(LANCHAT_LINUX_BUILD "" CACHE PATH
  "A Linux build folder whose headless tests run against Kovalt.exe and whose Kovalt serves the Windows client")

set(wine_prefix_script ${PROJECT_SOURCE_DIR}/scripts/wine-prefix)
add_test(NAME wine_prefix_make COMMAND ${wine_prefix_script} make ${CMAKE_BINARY_DIR})
add_test(NAME wine_prefix_stop COMMAND ${wine_prefix_script} stop ${CMAKE_BINARY_DIR})
set_tests_properties(wine_prefix_make PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300)
set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine_prefix TIMEOUT 120)

# ctest lists the GoogleTest cases as it starts (PRE_TEST discovery), each
# program run under Wine before the fixture has run: a build without a
# prefix yet gets one first. Every program ctest starts, the listing too,
# runs in this build's prefix.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/wine_prefix_for_listing.cmake CONTENT [[
set(ENV{WINEPREFIX} "@CMAKE_BINARY_DIR@/wineprefix")
set(ENV{LOCPATH} "@CMAKE_BINARY_DIR@/locale")
if(NOT EXISTS "@CMAKE_BINARY_DIR@/wineprefix/drive_c")
  execute_process(COMMAND "@wine_prefix_script@" make "@CMAKE_BINARY_DIR@"
    OUTPUT_FILE "@CMAKE_BINARY_DIR@/wine_prefix_for_listing.log" ERROR_VARIABLE error
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(WARNING "scripts/wine-prefix make failed (${status}): ${error}")
  endif()
endif()
]] @ONLY)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES
  ${CMAKE_BINARY_DIR}/wine_prefix_for_listing.cmake)

# The discovered cases exist only once ctest has listed them, in the
# variable <target>_TESTS of their folder's test file: a file included after
# the listing gives each of them the fixture.
function(lanchat_require_wine_prefix dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(plain DIRECTORY ${dir} PROPERTY TESTS)
  if(plain)
    message(WARNING "${dir}: ${plain} run without the Wine prefix fixture (only GoogleTest's discovered cases get it)")
  endif()
  if(targets)
    string(MD5 key ${dir})
    set(file ${CMAKE_BINARY_DIR}/wine_fixture/${key}.cmake)
    file(CONFIGURE OUTPUT ${file} CONTENT [[
foreach(target IN ITEMS @targets@)
  if(${target}_TESTS)
    set_tests_properties(${${target}_TESTS} PROPERTIES FIXTURES_REQUIRED wine_prefix)
  endif()
endforeach()
]] @ONLY)
    set_property(DIRECTORY ${dir} APPEND PROPERTY TEST_INCLUDE_FILES ${file})
  endif()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    lanchat_require_wine_prefix(${subdir})
  endforeach()
endfunction()
lanchat_require_wine_prefix(${PROJECT_SOURCE_DIR}/tests)

# Between the two builds, one at a time, as they start servers of their
# own on loopback; exit code 77 (skipped) when the Linux build is not there.
if(LANCHAT_LINUX_BUILD)
  add_test(NAME headless_against_windows
    COMMAND ${PROJECT_SOURCE_DIR}/tests/wine/HeadlessAgainstWindows.sh ${LANCHAT_LINUX_BUILD} ${CMAKE_BINARY_DIR})
  add_test(NAME other_build_server
    COMMAND ${PROJECT_SOURCE_DIR}/tests/wine/OtherBuildServer.sh ${LANCHAT_LINUX_BUILD} ${CMAKE_BINARY_DIR})
  set_tests_properties(headless_against_windows other_build_server PROPERTIES
    FIXTURES_REQUIRED wine_prefix RUN_SERIAL ON SKIP_RETURN_CODE 77 TIMEOUT 600)
endif()
