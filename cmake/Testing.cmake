# veldora_add_gtest(<target>): registers a GoogleTest program with CTest. Natively each test
# case becomes its own CTest test; in a cross-build the program runs once as a whole, since
# every start under the emulator costs far more than a test case.
include(GoogleTest)

function(veldora_add_gtest target)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target})
  else()
    gtest_discover_tests(${target})
  endif()
endfunction()
