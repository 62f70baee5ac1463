# One test program per folder of tests/ (mirroring the source tree), made from every *Test.cpp in it.
# Folders under tests/product link the product; the others link the test client of tests/support.
find_package(GTest REQUIRED)

file(GLOB_RECURSE TEST_SUPPORT_SOURCES CONFIGURE_DEPENDS tests/support/*.cpp)
add_library(test_support OBJECT ${TEST_SUPPORT_SOURCES})
target_link_libraries(test_support PUBLIC qen hostsim_lib GTest::gtest GTest::gmock)
# Tests write under the build tree only.
set(QEN_TEST_OUTPUT_DIR ${CMAKE_BINARY_DIR}/test-output)
target_compile_definitions(test_support PUBLIC QEN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                           QEN_TEST_OUTPUT_DIR="${QEN_TEST_OUTPUT_DIR}"
                           QEN_PLUGIN_FILE="$<TARGET_FILE:MELQ>"
                           QEN_HTTP_TEST_PLUGIN="$<TARGET_FILE:test_http_plugin>")

# A plug-in library that starts an HTTP request when it is set up, for the unload tests.
add_library(test_http_plugin SHARED tests/plugins/HttpRequestPlugin.cpp)
target_link_libraries(test_http_plugin PRIVATE qen)
set_target_properties(test_http_plugin PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_link_options(test_http_plugin PRIVATE -Wl,--undefined=PluginMain
                    -Wl,--version-script=${CMAKE_SOURCE_DIR}/resources/MELQ.map -Wl,--no-undefined)

file(GLOB_RECURSE TEST_FILES CONFIGURE_DEPENDS tests/*Test.cpp)
set(TEST_DIRS "")
foreach(file ${TEST_FILES})
  get_filename_component(dir ${file} DIRECTORY)
  list(APPEND TEST_DIRS ${dir})
endforeach()
list(REMOVE_DUPLICATES TEST_DIRS)

# Temporary files and folders (the in-memory host's application data among them) go under the build
# tree too: each test program runs with TMPDIR there, made by a set-up test first.
set(QEN_TEST_TMPDIR ${QEN_TEST_OUTPUT_DIR}/tmp)
add_test(NAME test_tmpdir COMMAND ${CMAKE_COMMAND} -E make_directory ${QEN_TEST_TMPDIR})
set_tests_properties(test_tmpdir PROPERTIES FIXTURES_SETUP tmpdir)

foreach(dir ${TEST_DIRS})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${dir})
  string(REPLACE "/" "_" name "test_${rel}")
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*Test.cpp)
  if(rel MATCHES "^product")
    add_executable(${name} ${sources} $<TARGET_OBJECTS:melq_product>)
    target_link_libraries(${name} PRIVATE qen hostsim_lib GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE QEN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                               QEN_TEST_OUTPUT_DIR="${QEN_TEST_OUTPUT_DIR}"
                               QEN_PLUGIN_FILE="$<TARGET_FILE:MELQ>")
  else()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE test_support GTest::gtest_main)
  endif()
  add_dependencies(${name} MELQ test_http_plugin)
  # One process per program: the cases of a folder share their start-up cost.
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED tmpdir ENVIRONMENT TMPDIR=${QEN_TEST_TMPDIR})
endforeach()

# The plug-in library exports its entry point and nothing else.
add_test(NAME MELQ.exports_only_PluginMain
         COMMAND sh -c "test \"$(nm -D --defined-only \"$<TARGET_FILE:MELQ>\" | awk '{print $3}')\" = PluginMain")

# The framework's and the product's targets cannot reach the in-memory host's or the tests' headers.
add_test(NAME MELQ.cannot_include_host_or_test_headers
         COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_CXX_COMPILER}
                 "-DDIRS=$<TARGET_PROPERTY:qen,INCLUDE_DIRECTORIES>;$<TARGET_PROPERTY:qen,INTERFACE_INCLUDE_DIRECTORIES>;$<TARGET_PROPERTY:platform_host,INTERFACE_INCLUDE_DIRECTORIES>;$<TARGET_PROPERTY:platform_win,INTERFACE_INCLUDE_DIRECTORIES>;$<TARGET_PROPERTY:melq_product,INCLUDE_DIRECTORIES>"
                 -DWORK=${CMAKE_BINARY_DIR}/include-check -P ${CMAKE_SOURCE_DIR}/cmake/CheckPluginIncludes.cmake)

# Every include of the sources follows the layers and deliberate crossings ARCHITECTURE.md lists.
add_test(NAME MELQ.includes_follow_the_layers
         COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/CheckPluginIncludes.cmake)

# Every class name the framework, the maker's layer and the product are known by is declared literally.
add_test(NAME MELQ.class_names_are_declared
         COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/CheckClassNames.cmake)
