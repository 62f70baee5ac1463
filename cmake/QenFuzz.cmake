# libFuzzer targets, built with clang in a build folder of their own (scripts/fuzz). Only the sources
# a target needs are compiled, with the fuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "QEN_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
endif()

# float-cast-overflow: a double out of an integer's range converted to it, which `undefined` leaves out.
set(QEN_FUZZ_FLAGS -fsanitize=fuzzer,address,undefined,float-cast-overflow
                   -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)

add_executable(fuzz_json_reader fuzz/JsonReaderFuzz.cpp core/prefs/jsonNode.cpp core/prefs/jsonText.cpp
               core/geometry/NumericUtils.cpp qen_plat/Sources/qenplatString.cpp platform/win/WinNls.cpp)
target_include_directories(fuzz_json_reader PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(fuzz_json_reader PRIVATE ${QEN_FUZZ_FLAGS})
target_link_options(fuzz_json_reader PRIVATE ${QEN_FUZZ_FLAGS})
qen_quick_link(fuzz_json_reader)

# The PDF import: the in-memory host's sources (the importer and the document model it builds),
# instrumented, over poppler and the system stand-ins.
add_executable(fuzz_pdf_import fuzz/PdfImportFuzz.cpp ${HOSTSIM_SOURCES})
target_include_directories(fuzz_pdf_import PRIVATE ${CMAKE_SOURCE_DIR} ${QEN_LAYER_INCLUDE_ROOTS}/hostsim)
target_link_libraries(fuzz_pdf_import PRIVATE platform_host platform_win nlohmann_json::nlohmann_json
                      PkgConfig::POPPLER PkgConfig::POPPLER_GLIB PkgConfig::PANGO ZLIB::ZLIB ${CMAKE_DL_LIBS})
target_compile_options(fuzz_pdf_import PRIVATE ${QEN_FUZZ_FLAGS})
target_link_options(fuzz_pdf_import PRIVATE ${QEN_FUZZ_FLAGS})
qen_quick_link(fuzz_pdf_import)
# Poppler's private classes export no type information, which UndefinedBehaviorSanitizer's vptr check
# needs: the importer's own sources and the pictures, which draw through poppler, go without that one
# check.
file(GLOB FUZZ_PDF_IMPORT_SOURCES CONFIGURE_DEPENDS hostsim/pdf/*.cpp hostsim/preflight/PagePictures.cpp)
set_source_files_properties(${FUZZ_PDF_IMPORT_SOURCES} PROPERTIES COMPILE_OPTIONS -fno-sanitize=vptr)
