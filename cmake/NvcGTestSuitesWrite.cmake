# Run after a GoogleTest program is built (see NvcGTestSuites.cmake): lists its test
# suites and writes the CTest file with one test for each.
#   cmake -D EXECUTABLE=... -D SETTINGS=... -D OUTPUT=... -P NvcGTestSuitesWrite.cmake
include(${SETTINGS})
execute_process(COMMAND ${EXECUTABLE} --gtest_list_tests
  WORKING_DIRECTORY ${working_directory} TIMEOUT 120
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}\n${errors}")
endif()

# A suite's line is its name and a dot, perhaps followed by a comment ("# TypeParam = ...");
# its cases follow indented.
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
    list(APPEND suites ${CMAKE_MATCH_1})
  endif()
endforeach()
if(NOT suites)
  message(FATAL_ERROR "${EXECUTABLE} lists no test suite")
endif()

set(script "")
foreach(suite IN LISTS suites)
  set(name ${prefix}.${suite})
  string(APPEND script
    "add_test([==[${name}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${working_directory}]==]"
    " TIMEOUT ${timeout} ENVIRONMENT [==[${environment}]==])\n")
endforeach()
file(WRITE ${OUTPUT} "${script}")
