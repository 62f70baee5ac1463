# A plug-in's project with the installed package:
#
#   qen_add_plugin(<target> SOURCES <file>... [RESOURCES <type> <id> <file>...] [NAME <name>])
#     A plug-in library the host loads: the sources, the resources (each a type, either a
#     four-character code such as PNGI or 8 hex digits, a number and a file), the host's property list
#     under NAME (the target's name when not given; at most 16 bytes) and the framework's own
#     resources; it exports PluginMain alone. Link it with qen::framework or qen::pm.
#
#   qen_add_host_test(<name> PLUGIN <target> [ARGS <arg>...] [EXPECT <line>...])
#     A test that runs the plug-in in the in-memory host with the host command's steps (--document,
#     --menu, --press, --click, --expect, ...; paths relative to the current source folder). It passes
#     when the host exits with 0 and prints each EXPECT line, in that order, as a line of its own.
include_guard(GLOBAL)

set(QEN_PLUGIN_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# The resource type `type` as 8 hex digits into `out`: a four-character code's bytes, or the digits.
function(qen_resource_type_digits out type)
  string(LENGTH "${type}" length)
  if(length EQUAL 8 AND type MATCHES "^[0-9A-Fa-f]+$")
    set(${out} ${type} PARENT_SCOPE)
  elseif(length EQUAL 4)
    string(HEX "${type}" digits)
    set(${out} ${digits} PARENT_SCOPE)
  else()
    message(FATAL_ERROR "qen_add_plugin: resource type \"${type}\" is neither a four-character code nor 8 hex digits")
  endif()
endfunction()

# Parses a call's arguments (after its first) into QEN_<keyword>: `values` take one value each, `lists`
# several. An argument the call does not take, or no `required`, fails naming the call.
macro(qen_parse_call call values lists required)
  cmake_parse_arguments(QEN "" "${values}" "${lists}" ${ARGN})
  if(QEN_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${call}: unknown arguments ${QEN_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT QEN_${required})
    message(FATAL_ERROR "${call}: no ${required} given")
  endif()
endmacro()

function(qen_add_plugin target)
  qen_parse_call("qen_add_plugin(${target})" "NAME" "SOURCES;RESOURCES" SOURCES ${ARGN})
  if(NOT QEN_NAME)
    set(QEN_NAME ${target})
  endif()
  string(LENGTH "${QEN_NAME}" length)
  if(length GREATER 16 OR NOT QEN_NAME MATCHES "^[A-Za-z0-9 _.-]+$")
    message(FATAL_ERROR "qen_add_plugin(${target}): the plug-in name \"${QEN_NAME}\" must be 1 to 16 letters, digits, "
                        "spaces, '_', '.' or '-'")
  endif()
  list(LENGTH QEN_RESOURCES count)
  math(EXPR rest "${count} % 3")
  if(NOT rest EQUAL 0)
    message(FATAL_ERROR "qen_add_plugin(${target}): RESOURCES takes triples of type, id and file (got ${QEN_RESOURCES})")
  endif()
  # Every resource is checked before anything is made, so that the first fault is named alone.
  set(resources "")
  while(QEN_RESOURCES)
    list(POP_FRONT QEN_RESOURCES type id file)
    qen_resource_type_digits(digits "${type}")
    if(NOT id MATCHES "^-?[0-9]+$")
      message(FATAL_ERROR "qen_add_plugin(${target}): resource id \"${id}\" of ${file} is not a number")
    endif()
    get_filename_component(path "${file}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
      message(FATAL_ERROR "qen_add_plugin(${target}): resource file ${path} (${type} ${id}) does not exist")
    endif()
    list(APPEND resources "${digits}|${id}|${path}")
  endwhile()

  set(QEN_PLUGIN_NAME "${QEN_NAME}")
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/qenres/${target}_plugin.cpp)
  configure_file(${QEN_PLUGIN_CMAKE_DIR}/PluginResources.cpp.in ${generated} @ONLY)
  add_library(${target} SHARED ${QEN_SOURCES} ${generated})
  target_link_libraries(${target} PRIVATE qen::framework)
  set_target_properties(${target} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
                        LINK_DEPENDS ${QEN_PLUGIN_CMAKE_DIR}/plugin.map)
  target_link_options(${target} PRIVATE -Wl,--undefined=PluginMain
                      -Wl,--version-script=${QEN_PLUGIN_CMAKE_DIR}/plugin.map -Wl,--no-undefined)
  qen_embed_framework_images(${target} ${QEN_IMAGES_DIR})
  foreach(resource ${resources})
    string(REPLACE "|" ";" resource "${resource}")
    list(GET resource 0 digits)
    list(GET resource 1 id)
    list(GET resource 2 path)
    qen_embed_resource(${target} ${digits} ${id} ${path})
  endforeach()
endfunction()

function(qen_add_host_test name)
  qen_parse_call("qen_add_host_test(${name})" "PLUGIN" "ARGS;EXPECT" PLUGIN ${ARGN})
  if(TARGET ${QEN_PLUGIN})
    set(plugin $<TARGET_FILE:${QEN_PLUGIN}>)
  else()
    set(plugin ${QEN_PLUGIN})
  endif()
  # The lists go to the runner joined by a character no argument holds (the unit separator).
  string(ASCII 31 separator)
  string(REPLACE ";" "${separator}" args "${QEN_ARGS}")
  string(REPLACE ";" "${separator}" expect "${QEN_EXPECT}")
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DHOSTSIM=$<TARGET_FILE:qen::hostsim> -DPLUGIN=${plugin} "-DARGS=${args}"
                   "-DEXPECT=${expect}" -DTMPDIR=${CMAKE_CURRENT_BINARY_DIR}/host-tests/tmp
                   -P ${QEN_PLUGIN_CMAKE_DIR}/QenHostTest.cmake
           WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()
