# With cmake -P: -DFIXTURES=<tests/package> -DWORK=<scratch folder> -DPACKAGE_DIR=<the package's
# configuration files> -DPLUGIN_MODULE=<QenPlugin.cmake> -DHOST_TEST=<QenHostTest.cmake>
# -DHOSTSIM=<the host>. Each bad input fails, and says why: a version the package cannot serve, a
# plug-in without sources, a resource file that is missing, and a host test whose plug-in does not
# load.
set(failures "")

# Runs `command`; `out` gets its output and errors. A run that succeeds, or whose output lacks
# `expected`, is a failure of this test.
function(expect_failure name expected)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n]+" " " flat "${out}${err}")
  if(status EQUAL 0)
    string(APPEND failures "\n${name}: succeeded:\n${out}${err}")
  elseif(NOT flat MATCHES "${expected}")
    string(APPEND failures "\n${name}: the output does not match \"${expected}\":\n${out}${err}")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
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

# A host test of a file that is no plug-in fails with the loader's message.
expect_failure(host-test "the host exited with 1.*hostsim: no plug-in property list in ${FIXTURES}/version/CMakeLists\\.txt"
               ${CMAKE_COMMAND} -DHOSTSIM=${HOSTSIM} -DPLUGIN=${FIXTURES}/version/CMakeLists.txt -DARGS=
               -DEXPECT= -DTMPDIR=${WORK}/tmp -P ${HOST_TEST})

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
