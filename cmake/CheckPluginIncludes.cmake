# Run with cmake -P: -DCOMPILER=<c++> -DDIRS=<include folders, ;-separated> -DWORK=<scratch folder>.
# A framework header must compile with the plug-in's include folders, and headers of the in-memory
# host and of the tests must not be found through them.
file(MAKE_DIRECTORY ${WORK})
set(flags "")
foreach(dir ${DIRS})
  list(APPEND flags "-I${dir}")
endforeach()

function(try_header header expect_found)
  file(WRITE ${WORK}/probe.cpp "#include \"${header}\"\n")
  execute_process(COMMAND ${COMPILER} -std=c++17 -fsyntax-only ${flags} ${WORK}/probe.cpp
                  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  if(expect_found AND NOT result EQUAL 0)
    message(FATAL_ERROR "${header} does not compile for the plug-in:\n${errors}")
  endif()
  if(NOT expect_found AND NOT errors MATCHES "No such file")
    message(FATAL_ERROR "the plug-in's targets can include ${header}")
  endif()
endfunction()

try_header(core/plugin/Constants.h TRUE)
try_header(hostsim/Host.h FALSE)
try_header(tests/support/HostFixture.h FALSE)
