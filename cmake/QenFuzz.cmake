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
