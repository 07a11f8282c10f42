# Read into the sanitized build's project (CMAKE_PROJECT_INCLUDE, see
# sanitize.sh): a sanitized test runs a few times slower, so every test's
# properties end with the longer time limit KEP_SANITIZE_TIMEOUT. Each
# argument is handed on whole, semicolons included.
function(set_tests_properties)
  set(call "_set_tests_properties(")
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE ${last})
    string(APPEND call " [==[${ARGV${i}}]==]")
  endforeach()
  string(APPEND call " TIMEOUT ${KEP_SANITIZE_TIMEOUT})")
  cmake_language(EVAL CODE "${call}")
endfunction()
