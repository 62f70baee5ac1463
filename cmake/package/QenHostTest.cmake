# The runner of qen_add_host_test, with cmake -P: -DHOSTSIM=<host> -DPLUGIN=<library> -DARGS=<steps>
# -DEXPECT=<lines> (each list joined by the unit separator, ASCII 31) -DTMPDIR=<folder for the host's
# temporary files>. Fails unless the host exits with 0 and prints every expected line, in order, as a
# line of its own; a failure shows what the host printed, as it printed it (the loader's message, or
# the lines before a crash, among it), then why the test failed.
string(ASCII 31 separator)
string(REPLACE "${separator}" ";" args "${ARGS}")
file(MAKE_DIRECTORY ${TMPDIR})
set(ENV{TMPDIR} ${TMPDIR})
execute_process(COMMAND ${HOSTSIM} --plugin ${PLUGIN} ${args} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
string(REPLACE ";" " " line "${args}")
set(shown "hostsim --plugin ${PLUGIN} ${line}\n--- output\n${out}--- errors\n${err}---")

# What the host printed goes out untouched (a fatal error's text would be rewrapped), then the reason.
function(fail why)
  message("${shown}")
  message(FATAL_ERROR "${why}")
endfunction()

if(status MATCHES "^[0-9]+$" AND NOT status EQUAL 0)
  fail("the host exited with ${status} (its output above)")
elseif(NOT status STREQUAL "0")
  fail("the host ended without exiting: ${status} (its output above)")
endif()

# The lines are looked for as text, not as a CMake list, which would take brackets for nesting.
set(rest "\n${out}\n")
set(pending "${EXPECT}")
while(NOT pending STREQUAL "")
  string(FIND "${pending}" "${separator}" cut)
  if(cut EQUAL -1)
    set(line "${pending}")
    set(pending "")
  else()
    string(SUBSTRING "${pending}" 0 ${cut} line)
    math(EXPR cut "${cut} + 1")
    string(SUBSTRING "${pending}" ${cut} -1 pending)
  endif()
  string(FIND "${rest}" "\n${line}\n" at)
  if(at EQUAL -1)
    fail("the host did not print the line \"${line}\" (after the lines expected before it; its output above)")
  endif()
  string(LENGTH "\n${line}" length)
  math(EXPR at "${at} + ${length}")
  string(SUBSTRING "${rest}" ${at} -1 rest)
endwhile()
message("${shown}")
