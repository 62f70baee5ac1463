# Embedding files as module resources: qen_embed_resource(target TYPE ID FILE) puts FILE's bytes in
# the ELF section "qenres.<TYPE>.<ID>." of the target, where FindResourceW and the host find them.
# TYPE is the resource type as 8 hex digits (a four-character code's bytes, or e.g. 00000005 for
# RT_DIALOG). The file is read when CMake configures; editing it configures again.
function(qen_embed_resource target type id file)
  get_filename_component(file "${file}" ABSOLUTE)
  string(TOLOWER "${type}" type)
  if(NOT type MATCHES "^[0-9a-f]+$" OR NOT id MATCHES "^-?[0-9]+$")
    message(FATAL_ERROR "qen_embed_resource: type must be hex digits and id a number (got ${type}, ${id})")
  endif()
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(MAKE_C_IDENTIFIER "qenres_${type}_${id}" symbol)
  set(source "${CMAKE_CURRENT_BINARY_DIR}/qenres/${target}_${type}_${id}.cpp")
  string(CONCAT content "// Made by qen_embed_resource from ${file}.\n"
         "__attribute__((section(\"qenres.${type}.${id}.\"), used)) static const unsigned char ${symbol}[${size}] = {"
         "${bytes}};\n")
  if(size EQUAL 0)
    message(FATAL_ERROR "qen_embed_resource: ${file} is empty")
  endif()
  file(CONFIGURE OUTPUT "${source}" CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  target_sources(${target} PRIVATE "${source}")
endfunction()
