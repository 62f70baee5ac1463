# Embedding files as module resources: qen_embed_resource(target TYPE ID FILE) puts FILE's bytes in
# the ELF section "qenres.<TYPE>.<ID>." of the target, where FindResourceW and the host find them.
# TYPE is the resource type as 8 hex digits (a four-character code's bytes, or e.g. 00000005 for
# RT_DIALOG). The file is read when CMake configures; editing it configures again.
function(qen_embed_resource target type id file)
  qen_embed_resource_ids(${target} ${type} ${file} ${id})
endfunction()

# The same file under each of the ids that follow, from one source file.
function(qen_embed_resource_ids target type file)
  get_filename_component(file "${file}" ABSOLUTE)
  string(TOLOWER "${type}" type)
  if(NOT type MATCHES "^[0-9a-f]+$")
    message(FATAL_ERROR "qen_embed_resource: type must be hex digits (got ${type})")
  endif()
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  if(size EQUAL 0)
    message(FATAL_ERROR "qen_embed_resource: ${file} is empty")
  endif()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  set(content "// Made by qen_embed_resource from ${file}.\n")
  foreach(id ${ARGN})
    if(NOT id MATCHES "^-?[0-9]+$")
      message(FATAL_ERROR "qen_embed_resource: id must be a number (got ${id})")
    endif()
    string(MAKE_C_IDENTIFIER "qenres_${type}_${id}" symbol)
    string(APPEND content "__attribute__((section(\"qenres.${type}.${id}.\"), used)) static const unsigned char "
           "${symbol}[${size}] = {${bytes}};\n")
  endforeach()
  list(GET ARGN 0 first)
  list(LENGTH ARGN count)
  set(source "${CMAKE_CURRENT_BINARY_DIR}/qenres/${target}_${type}_${first}")
  if(count GREATER 1)
    string(APPEND source "_${count}")
  endif()
  string(APPEND source ".cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  target_sources(${target} PRIVATE "${source}")
endfunction()

# The framework's own images, which every plug-in carries, from the folder `images` (resources/images
# in the source tree, share/qen/images in the installed package): the alert icons, PNGI 200-202
# (light) and 210-212 (dark), and the cursor images, one glyph for the scales 1, 1.5 and 2 under the
# three consecutive ids of every cursor type (2505 to 2657). scripts/make-images makes them.
function(qen_embed_framework_images target images)
  foreach(id 200 201 202 210 211 212)
    qen_embed_resource(${target} 504E4749 ${id} ${images}/PNGI-${id}.png)
  endforeach()
  set(scales 1x 1_5x 2x)
  foreach(offset RANGE 2)
    list(GET scales ${offset} scale)
    math(EXPR first "2505 + ${offset}")
    set(ids "")
    foreach(id RANGE ${first} 2657 3)
      list(APPEND ids ${id})
    endforeach()
    qen_embed_resource_ids(${target} 504E4749 ${images}/cursor-arrow-${scale}.png ${ids})
  endforeach()
endfunction()
