# One test program per folder of tests/ (mirroring the source tree), made from every *Test.cpp in it.
# Folders under tests/product link the product; the others link the test client of tests/support.
find_package(GTest REQUIRED)

# Under the sanitizers the test files are compiled without UndefinedBehaviorSanitizer's null and
# alignment checks, which double their compile time; the code under test keeps every check, and a null
# access in a test still stops it through AddressSanitizer.
set(QEN_TEST_COMPILE_OPTIONS "")
if(QEN_SANITIZE)
  set(QEN_TEST_COMPILE_OPTIONS -fno-sanitize=null,alignment)
endif()

file(GLOB_RECURSE TEST_SUPPORT_SOURCES CONFIGURE_DEPENDS tests/support/*.cpp)
add_library(test_support OBJECT ${TEST_SUPPORT_SOURCES})
target_compile_options(test_support PRIVATE ${QEN_TEST_COMPILE_OPTIONS})
target_link_libraries(test_support PUBLIC qen_framework hostsim_lib GTest::gtest GTest::gmock)
target_include_directories(test_support PUBLIC ${CMAKE_SOURCE_DIR})
# Tests write under the build tree only.
set(QEN_TEST_OUTPUT_DIR ${CMAKE_BINARY_DIR}/test-output)
target_compile_definitions(test_support PUBLIC QEN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                           QEN_TEST_OUTPUT_DIR="${QEN_TEST_OUTPUT_DIR}"
                           QEN_PLUGIN_FILE="$<TARGET_FILE:MELQ>"
                           QEN_HOSTSIM_FILE="$<TARGET_FILE:hostsim>"
                           QEN_HTTP_TEST_PLUGIN="$<TARGET_FILE:test_http_plugin>"
                           QEN_FAULT_TEST_PLUGIN="$<TARGET_FILE:test_fault_plugin>")

# A plug-in library that starts an HTTP request when it is set up, for the unload tests.
add_library(test_http_plugin SHARED tests/plugins/HttpRequestPlugin.cpp)
target_link_libraries(test_http_plugin PRIVATE qen_framework)
set_target_properties(test_http_plugin PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_link_options(test_http_plugin PRIVATE -Wl,--undefined=PluginMain
                    -Wl,--version-script=${CMAKE_SOURCE_DIR}/resources/MELQ.map -Wl,--no-undefined)

# A plug-in library that fails as it starts (QEN_TEST_PLUGIN_FAULT), for the host's reports of it.
add_library(test_fault_plugin SHARED tests/plugins/FaultPlugin.cpp)
target_link_libraries(test_fault_plugin PRIVATE qen_framework)
set_target_properties(test_fault_plugin PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_link_options(test_fault_plugin PRIVATE -Wl,--undefined=PluginMain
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

# The programs that run as shards, and how many: the in-memory host's command runs the plug-in whole
# for each case.
set(QEN_TEST_SHARDS_test_hostsim 4)
# The preflight's tests check each file in a process of its own, under the sanitizers.
set(QEN_TEST_SHARDS_test_hostsim_preflight 2)
# The corpus sample opens a hundred real PDF files under the sanitizers.
set(QEN_TEST_SHARDS_test_hostsim_pdf_corpus 2)
# The mend's tests save, render and check files, and run the preflight with --fix.
set(QEN_TEST_SHARDS_test_hostsim_mend 3)
# The exit test runs the hostsim program under the sanitizers eight times.
set(QEN_TEST_SHARDS_test_hostsim_exit 4)

# The headers most test files include (GoogleTest, GoogleMock, the standard library's most used) are
# precompiled once, in the first program of a kind, and reused by the others of that kind, whose flags
# are the same: the product's programs, and the rest.
set(QEN_TEST_PRECOMPILED_HEADERS <gtest/gtest.h> <gmock/gmock.h> <string> <vector> <memory> <functional>)
# The compiler cache stores a compilation that uses a precompiled header only when told that the
# header's macros and __DATE__ and __TIME__ cannot change its result (they cannot in these tests).
find_program(ENV_PROGRAM env)
if(CCACHE_PROGRAM AND ENV_PROGRAM)
  set(QEN_TEST_COMPILER_LAUNCHER ${ENV_PROGRAM} CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE_PROGRAM})
endif()

foreach(dir ${TEST_DIRS})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${dir})
  string(REPLACE "/" "_" name "test_${rel}")
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*Test.cpp)
  if(rel MATCHES "^product")
    add_executable(${name} ${sources} $<TARGET_OBJECTS:melq_product>)
    target_link_libraries(${name} PRIVATE qen_pm hostsim_lib GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE QEN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                               QEN_TEST_OUTPUT_DIR="${QEN_TEST_OUTPUT_DIR}"
                               QEN_PLUGIN_FILE="$<TARGET_FILE:MELQ>")
  else()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE test_support GTest::gtest_main)
  endif()
  target_compile_options(${name} PRIVATE ${QEN_TEST_COMPILE_OPTIONS})
  if(rel MATCHES "^product")
    set(kind product)
  else()
    set(kind client)
  endif()
  if(DEFINED QEN_TEST_PRECOMPILED_BY_${kind})
    target_precompile_headers(${name} REUSE_FROM ${QEN_TEST_PRECOMPILED_BY_${kind}})
  else()
    target_precompile_headers(${name} PRIVATE ${QEN_TEST_PRECOMPILED_HEADERS})
    set(QEN_TEST_PRECOMPILED_BY_${kind} ${name})
  endif()
  if(QEN_TEST_COMPILER_LAUNCHER)
    set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "${QEN_TEST_COMPILER_LAUNCHER}")
  endif()
  qen_quick_link(${name})
  # The tests load the plug-in and run the hostsim program.
  add_dependencies(${name} MELQ test_http_plugin test_fault_plugin hostsim)
  # One process per program: the cases of a folder share their start-up cost. A program whose cases
  # run long runs as several processes, each a shard of its cases, so that none comes near its
  # time-out on a small or loaded machine.
  if(DEFINED QEN_TEST_SHARDS_${name})
    math(EXPR last "${QEN_TEST_SHARDS_${name}} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${name}.${shard} COMMAND ${name})
      set_tests_properties(${name}.${shard} PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED tmpdir ENVIRONMENT
                           "TMPDIR=${QEN_TEST_TMPDIR};GTEST_TOTAL_SHARDS=${QEN_TEST_SHARDS_${name}};GTEST_SHARD_INDEX=${shard}")
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED tmpdir ENVIRONMENT TMPDIR=${QEN_TEST_TMPDIR})
  endif()
endforeach()

# The plug-in library exports its entry point and nothing else.
add_test(NAME MELQ.exports_only_PluginMain
         COMMAND sh -c "test \"$(nm -D --defined-only \"$<TARGET_FILE:MELQ>\" | awk '{print $3}')\" = PluginMain")

# The host loads qpdf, to save PDF, and librsvg, to draw SVG, on first use, not when it starts.
add_test(NAME hostsim.loads_qpdf_and_librsvg_on_first_use
         COMMAND sh -c "! ldd \"$<TARGET_FILE:hostsim>\" | grep -E 'libqpdf|librsvg'")

# Each layer's library sees the layers it may include and no other: the first headers of a row compile
# with its include folders, the others (after `|`) are not found.
foreach(row "platform_win:platform/win/WinUser.h platform/inet/WinInet.h|core/geometry/Point.h hostsim/Host.h"
            "qen_values:core/geometry/Point.h core/geometry/RecycledBlocks.h|core/art/Art.h core/host/Alerts.h platform/win/WinUser.h qen_plat/Sources/qenplatString.h"
            "qen_framework:core/plugin/Constants.h core/ui/ModalDialog.h qen_pui/Sources/qenpuiBasePlugin.h|product/melq/Plugin.h resources/PluginPropertyList.h hostsim/Host.h tests/support/HostFixture.h"
            "qen_pm:product/pm/pmPrefs.h core/plugin/Constants.h|product/melq/Plugin.h resources/PluginPropertyList.h hostsim/Host.h"
            "melq_product:product/melq/Plugin.h resources/PluginPropertyList.h|hostsim/Host.h tests/support/HostFixture.h"
            "hostsim_lib:hostsim/Host.h platform/win/WinUser.h|core/plugin/Constants.h product/melq/Plugin.h tests/support/HostFixture.h")
  string(REGEX MATCH "^([^:]+):([^|]*)\\|(.*)$" row "${row}")
  set(library ${CMAKE_MATCH_1})
  string(REPLACE " " ";" found "${CMAKE_MATCH_2}")
  string(REPLACE " " ";" missing "${CMAKE_MATCH_3}")
  add_test(NAME MELQ.layers_see_only_what_they_may_include.${library}
           COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_CXX_COMPILER}
                   "-DDIRS=$<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>" "-DFOUND=${found}" "-DMISSING=${missing}"
                   -DWORK=${CMAKE_BINARY_DIR}/include-check/${library} -P ${CMAKE_SOURCE_DIR}/cmake/CheckPluginIncludes.cmake)
endforeach()

# Every include of the sources follows the layers and deliberate crossings ARCHITECTURE.md lists.
add_test(NAME MELQ.includes_follow_the_layers
         COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/CheckPluginIncludes.cmake)

# The include check itself: on small trees it writes under the build tree, it finds every spelling of
# a forbidden include and a cycle in the layers' table, and passes what the table allows.
add_test(NAME MELQ.include_check_finds_every_spelling
         COMMAND ${CMAKE_COMMAND} -DCHECK=${CMAKE_SOURCE_DIR}/cmake/CheckPluginIncludes.cmake
                 -DWORK=${QEN_TEST_OUTPUT_DIR}/include-check -P ${CMAKE_SOURCE_DIR}/tests/cmake/CheckPluginIncludesTest.cmake)

# Every class name the framework, the maker's layer and the product are known by is declared literally.
add_test(NAME MELQ.class_names_are_declared
         COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/CheckClassNames.cmake)

# The installed package's bad input: a version it cannot serve, a plug-in without sources or with a
# missing resource file, each on a small project, and host tests whose plug-in does not load, fails
# its set-up or crashes.
add_test(NAME package.bad_input_fails_and_says_why
         COMMAND ${CMAKE_COMMAND} -DFIXTURES=${CMAKE_SOURCE_DIR}/tests/package -DWORK=${QEN_TEST_OUTPUT_DIR}/package
                 -DPACKAGE_DIR=${QEN_PACKAGE_DIR} -DPLUGIN_MODULE=${CMAKE_SOURCE_DIR}/cmake/package/QenPlugin.cmake
                 -DHOST_TEST=${CMAKE_SOURCE_DIR}/cmake/package/QenHostTest.cmake -DHOSTSIM=$<TARGET_FILE:hostsim>
                 -DFAULT_PLUGIN=$<TARGET_FILE:test_fault_plugin>
                 -P ${CMAKE_SOURCE_DIR}/tests/package/PackageBadInputTest.cmake)

# The examples of docs/writing-a-plugin.md are the text of the template's files, which the package
# check builds and tests.
add_test(NAME package.guide_quotes_the_template
         COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DDOC=docs/writing-a-plugin.md
                 -P ${CMAKE_SOURCE_DIR}/tests/package/DocSnippetsTest.cmake)

# docs/writing-a-plugin.md names every target the package exports, and no other.
add_test(NAME package.guide_lists_every_target
         COMMAND ${CMAKE_COMMAND} -DDOC=${CMAKE_SOURCE_DIR}/docs/writing-a-plugin.md "-DTARGETS=${QEN_EXPORTED_NAMES}"
                 -P ${CMAKE_SOURCE_DIR}/tests/package/DocTargetsTest.cmake)

# The in-memory host as a library for a plug-in's tests.
target_link_libraries(test_hostsim_testhost PRIVATE qen_testhost)
# The sanitizers' runtime misreads the bounds of a loaded library's thread-local block that starts 16
# bytes into a page, and the leak check's tracer then crashes at exit (tests/sanitizers/tls-get-addr
# puts a block there). Under the options the tests run with, the program ends cleanly, leak check on.
if(QEN_SANITIZE)
  add_library(tls_get_addr_library SHARED tests/sanitizers/tls-get-addr/library.cpp)
  add_executable(tls_get_addr_main tests/sanitizers/tls-get-addr/main.cpp)
  target_link_libraries(tls_get_addr_main PRIVATE ${CMAKE_DL_LIBS})
  add_test(NAME sanitizers.leak_check_survives_a_misread_thread_local_block
           COMMAND tls_get_addr_main $<TARGET_FILE:tls_get_addr_library>)
  set_tests_properties(sanitizers.leak_check_survives_a_misread_thread_local_block
                       PROPERTIES ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=1")
endif()
