# With cmake -P: -DFIXTURES=<tests/package> -DWORK=<scratch folder> -DPACKAGE_DIR=<the package's
# configuration files> -DPLUGIN_MODULE=<QenPlugin.cmake> -DHOST_TEST=<QenHostTest.cmake>
# -DHOSTSIM=<the host> -DFAULT_PLUGIN=<a plug-in that fails as QEN_TEST_PLUGIN_FAULT says>. Each bad
# input fails, and says why: a version the package cannot serve, a plug-in without sources, a
# resource file that is missing, and host tests whose plug-in does not load, fails its set-up or
# crashes.
cmake_minimum_required(VERSION 3.25)
set(failures "")

# Runs `command`; `out` gets its output and errors. A run that succeeds, or whose output lacks
# `expected` (with runs of spaces and line ends read as one space), is a failure of this test.
function(expect_failure name expected)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n]+" " " flat "${out}${err}")
  if(status EQUAL 0)
    string(APPEND failures "\n${name}: succeeded:\n${out}${err}")
  elseif(NOT flat MATCHES "${expected}")
    string(APPEND failures "\n${name}: the output does not match \"${expected}\":\n${out}${err}")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
  set(out "${out}${err}" PARENT_SCOPE)
endfunction()

# Configures the fixture project `name` afresh.
function(expect_configure_failure name expected)
  file(REMOVE_RECURSE ${WORK}/${name})
  expect_failure(${name} "${expected}" ${CMAKE_COMMAND} -S ${FIXTURES}/${name} -B ${WORK}/${name}
                 -Dqen_DIR=${PACKAGE_DIR} -DQEN_PLUGIN_MODULE=${PLUGIN_MODULE})
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

expect_configure_failure(version
  "compatible with requested version \"2\\.0\".*qenConfig\\.cmake, version: 1\\.0\\.0")
expect_configure_failure(no-sources "qen_add_plugin\\(NoSources\\): no SOURCES given")
expect_configure_failure(missing-resource
  "qen_add_plugin\\(MissingResource\\): resource file [^ ]*/missing-resource/images/logo\\.png \\(PNGI 300\\) does not exist")

# Host tests that fail, each with the host's own lines, as it printed them (each a line of its own,
# however long), then why: a file that is no plug-in (the loader's message), a plug-in whose set-up
# returns false, and one that crashes as it is set up (the lines printed before the crash).
set(loaded "host: loaded plug-in \"Fault\" from ${FAULT_PLUGIN}")
foreach(row
    "not-a-plugin||hostsim: no plug-in property list in ${FIXTURES}/version/CMakeLists\\.txt.*the host exited with 1 \\(its output above\\)|hostsim: no plug-in property list in ${FIXTURES}/version/CMakeLists.txt"
    "setup-fails|setup|hostsim: the plug-in's set-up failed: its pluginSetup returned false \\(\"General plugin error: 1398097477\" in the debugger output\\).*the host exited with 1|${loaded}"
    "crashes|crash|host: plug-in name \"Fault\" --- errors.*the host ended without exiting|${loaded}")
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 name)
  list(GET row 1 fault)
  list(GET row 2 expected)
  list(GET row 3 kept)
  set(plugin ${FAULT_PLUGIN})
  if(name STREQUAL "not-a-plugin")
    set(plugin ${FIXTURES}/version/CMakeLists.txt)
  endif()
  expect_failure(host-test-${name} "${expected}" ${CMAKE_COMMAND} -E env QEN_TEST_PLUGIN_FAULT=${fault}
                 ${CMAKE_COMMAND} -DHOSTSIM=${HOSTSIM} -DPLUGIN=${plugin} -DARGS= -DEXPECT= -DTMPDIR=${WORK}/tmp
                 -P ${HOST_TEST})
  string(FIND "\n${out}\n" "\n${kept}\n" at)
  if(at EQUAL -1)
    string(APPEND failures "\nhost-test-${name}: no line \"${kept}\" of its own:\n${out}")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
