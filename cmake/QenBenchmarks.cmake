# One Google Benchmark program per bench/*.cpp. The scan and PDF import benchmarks link the product as
# their client; the others a client that sets up nothing.
add_library(bench_client OBJECT bench/support/BareClient.cpp)
target_link_libraries(bench_client PRIVATE qen_framework)

file(GLOB BENCH_FILES CONFIGURE_DEPENDS bench/*.cpp)
foreach(file ${BENCH_FILES})
  get_filename_component(stem ${file} NAME_WE)
  add_executable(bench_${stem} ${file})
  target_link_libraries(bench_${stem} PRIVATE qen_framework hostsim_lib benchmark::benchmark)
  target_include_directories(bench_${stem} PRIVATE ${CMAKE_SOURCE_DIR})
  qen_quick_link(bench_${stem})
  if(stem STREQUAL "ScanBench" OR stem STREQUAL "PdfImportBench")
    target_sources(bench_${stem} PRIVATE $<TARGET_OBJECTS:melq_product>)
    target_link_libraries(bench_${stem} PRIVATE qen_pm)
  else()
    target_sources(bench_${stem} PRIVATE $<TARGET_OBJECTS:bench_client>)
  endif()
endforeach()

# The JSON benchmark sets the framework's reader and writer beside RapidJSON and nlohmann-json.
if(TARGET bench_JsonBench)
  find_package(RapidJSON REQUIRED)
  target_include_directories(bench_JsonBench SYSTEM PRIVATE ${RAPIDJSON_INCLUDE_DIRS})
  target_link_libraries(bench_JsonBench PRIVATE nlohmann_json::nlohmann_json)
endif()

# The PDF import benchmark writes its pages with the tests' PDF writer and runs poppler alone beside the
# import; scripts/bench-instructions runs the host command on its largest file.
if(TARGET bench_PdfImportBench)
  target_sources(bench_PdfImportBench PRIVATE tests/support/PdfWriter.cpp tests/support/IccProfile.cpp)
  target_compile_definitions(bench_PdfImportBench PRIVATE QEN_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/bench-output")
  target_link_libraries(bench_PdfImportBench PRIVATE PkgConfig::POPPLER)
  add_dependencies(bench_PdfImportBench hostsim MELQ)
endif()

# The start-up benchmark runs the host command on the plug-in as separate processes, and loads the
# plug-in into a host running in its own process.
if(TARGET bench_StartupBench)
  add_dependencies(bench_StartupBench hostsim MELQ)
  target_compile_definitions(bench_StartupBench PRIVATE QEN_HOSTSIM="$<TARGET_FILE:hostsim>"
    QEN_PLUGIN="$<TARGET_FILE:MELQ>" QEN_SAMPLE_DOCUMENT="${CMAKE_SOURCE_DIR}/samples/overprint.json")
endif()

# The preflight benchmark writes its files with the tests' PDF writer, renders pages with poppler-glib
# as the baseline of the pictures, and runs the host command and itself as processes.
if(TARGET bench_PreflightBench)
  target_sources(bench_PreflightBench PRIVATE tests/support/PdfWriter.cpp)
  target_compile_definitions(bench_PreflightBench PRIVATE QEN_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/bench-output"
    QEN_HOSTSIM="$<TARGET_FILE:hostsim>" QEN_PLUGIN="$<TARGET_FILE:MELQ>")
  target_link_libraries(bench_PreflightBench PRIVATE PkgConfig::POPPLER PkgConfig::POPPLER_GLIB)
  add_dependencies(bench_PreflightBench hostsim MELQ)
endif()
