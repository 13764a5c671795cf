# nvc_add_gtest_suites(TARGET PREFIX prefix [WORKING_DIRECTORY dir] [TIMEOUT seconds]
#                      [ENVIRONMENT var=value...] [COSTS Suite=seconds...])
#
# One CTest test for each test suite of a GoogleTest program, named PREFIX.Suite and
# running `TARGET --gtest_filter=Suite.*`. A process per test case would spend most of
# the suite's time starting sanitized programs; a process per suite keeps the failure
# output of each case and still lets `ctest -j` run suites side by side. The suites are
# listed after each build of TARGET, as gtest_discover_tests does.
#
# COSTS gives the seconds a suite takes, so that CTest starts the long ones first and a
# parallel run does not end with one long suite alone; after a run CTest keeps its own
# measurements (Testing/Temporary/CTestCostData.txt) and uses those.
set(NVC_GTEST_SUITES_WRITER ${CMAKE_CURRENT_LIST_DIR}/NvcGTestSuitesWrite.cmake)

function(nvc_add_gtest_suites target)
  cmake_parse_arguments(arg "" "PREFIX;WORKING_DIRECTORY;TIMEOUT" "ENVIRONMENT;COSTS" ${ARGN})
  if(NOT arg_WORKING_DIRECTORY)
    set(arg_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 300)
  endif()
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target})
  # What the writer needs, kept in a file: lists do not survive a command line.
  file(WRITE ${base}_suite_settings.cmake
    "set(prefix [==[${arg_PREFIX}]==])\n"
    "set(working_directory [==[${arg_WORKING_DIRECTORY}]==])\n"
    "set(timeout [==[${arg_TIMEOUT}]==])\n"
    "set(environment [==[${arg_ENVIRONMENT}]==])\n")
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS ${base}_suites.cmake
    COMMAND ${CMAKE_COMMAND} -D EXECUTABLE=$<TARGET_FILE:${target}> -D SETTINGS=${base}_suite_settings.cmake
            -D OUTPUT=${base}_suites.cmake -P ${NVC_GTEST_SUITES_WRITER}
    VERBATIM)
  # The costs live here, not in the listed file, so that a change takes effect at the next
  # configure without a new build of the program; CTest ignores a cost for a suite it lacks.
  set(costs "")
  foreach(entry IN LISTS arg_COSTS)
    if(NOT entry MATCHES "^(.+)=([0-9.]+)$")
      message(FATAL_ERROR "nvc_add_gtest_suites: COSTS takes Suite=seconds, not ${entry}")
    endif()
    string(APPEND costs "  set_tests_properties([==[${arg_PREFIX}.${CMAKE_MATCH_1}]==] PROPERTIES COST ${CMAKE_MATCH_2})\n")
  endforeach()
  file(WRITE ${base}_suites_include.cmake
    "if(EXISTS [==[${base}_suites.cmake]==])\n"
    "  include([==[${base}_suites.cmake]==])\n"
    "${costs}"
    "else()\n"
    "  add_test([==[${arg_PREFIX}.NOT_BUILT]==] [==[${target}_NOT_BUILT]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_suites_include.cmake)
endfunction()
