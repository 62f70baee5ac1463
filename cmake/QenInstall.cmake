# The installed package: `cmake --install <build> --prefix P` puts each layer's public headers under
# include/qen/<layer> (the include roots of the build), the libraries under lib, the in-memory host
# under bin (the product's plug-in it loads by default under lib) and the CMake package under
# lib/cmake/qen, where a plug-in's project finds it with find_package(qen 1.0). ARCHITECTURE.md ("The installed package") says which headers are public.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QEN_INSTALL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/qen)
set(QEN_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/qen)

# Installs the headers `files` (relative to the source tree) under the include root `root`.
function(qen_install_headers root)
  foreach(file ${ARGN})
    get_filename_component(folder ${file} DIRECTORY)
    install(FILES ${CMAKE_SOURCE_DIR}/${file} DESTINATION ${QEN_INSTALL_INCLUDE_ROOTS}/${root}/${folder})
  endforeach()
endfunction()

# The headers of the stand-ins that the files `seeds` include, directly or through one another: the
# stand-ins' public interface. Their other headers are their own.
function(qen_stand_in_headers out)
  set(todo ${ARGN})
  set(found "")
  while(todo)
    list(POP_FRONT todo file)
    file(STRINGS ${CMAKE_SOURCE_DIR}/${file} includes REGEX "^#include \"platform/(win|inet)/")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      if(NOT header IN_LIST found)
        list(APPEND found ${header})
        list(APPEND todo ${header})
      endif()
    endforeach()
  endwhile()
  list(SORT found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE QEN_HOST_HEADERS RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS platform/host/*.h)
file(GLOB_RECURSE QEN_VALUES_HEADERS RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS core/geometry/*.h)
file(GLOB_RECURSE QEN_FRAMEWORK_HEADERS RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS core/*.h qen_plat/*.h
     qen_pui/*.h)
list(FILTER QEN_FRAMEWORK_HEADERS EXCLUDE REGEX "^core/geometry/")
file(GLOB_RECURSE QEN_PM_HEADERS RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS product/pm/*.h)
# The product's sources stand for a plug-in's: what they include of the stand-ins (the debugger output)
# is public too.
file(GLOB_RECURSE QEN_PRODUCT_FILES RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS product/*.cpp product/*.h)
qen_stand_in_headers(QEN_SYSTEM_HEADERS ${QEN_HOST_HEADERS} ${QEN_VALUES_HEADERS} ${QEN_FRAMEWORK_HEADERS}
                     ${QEN_PM_HEADERS} ${QEN_PRODUCT_FILES})

qen_install_headers(host ${QEN_HOST_HEADERS})
qen_install_headers(system ${QEN_SYSTEM_HEADERS})
qen_install_headers(values ${QEN_VALUES_HEADERS})
qen_install_headers(framework ${QEN_FRAMEWORK_HEADERS})
qen_install_headers(pm ${QEN_PM_HEADERS})
qen_install_headers(testhost hostsim/testhost/TestHost.h)

# The targets by layer, as a plug-in's project names them: qen::host, qen::system, qen::mfc,
# qen::values, qen::framework, qen::pm, the in-memory host qen::hostsim_lib and qen::hostsim, and
# qen::testhost for the plug-in's tests.
foreach(row "platform_host:host" "platform_win:system" "platform_mfc:mfc" "qen_values:values"
            "qen_framework:framework" "qen_pm:pm" "hostsim_lib:hostsim_lib" "hostsim:hostsim"
            "qen_testhost:testhost")
  string(REPLACE ":" ";" row "${row}")
  list(GET row 0 target)
  list(GET row 1 name)
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  # docs/writing-a-plugin.md lists each (package.guide_lists_every_target).
  list(APPEND QEN_EXPORTED_NAMES ${name})
endforeach()

# The installed shared libraries and the host find the libraries beside them.
file(RELATIVE_PATH QEN_BIN_TO_LIB /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
set_target_properties(platform_win hostsim_lib PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(hostsim PROPERTIES INSTALL_RPATH "$ORIGIN/${QEN_BIN_TO_LIB}")

install(TARGETS platform_host platform_win platform_mfc qen_values qen_framework qen_pm hostsim_lib hostsim
                qen_testhost
        EXPORT qenTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT qenTargets NAMESPACE qen:: DESTINATION ${QEN_INSTALL_CMAKE_DIR})

# The product's plug-in beside the libraries: what the installed host loads without --plugin, found
# beside the host's library.
set_target_properties(MELQ PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS MELQ LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The module that saves PDF, which the host's library loads from beside itself on the first save.
set_target_properties(hostsim_pdf_save PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS hostsim_pdf_save LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

# The framework's own images, which every plug-in carries (qen_add_plugin embeds them).
install(FILES resources/images/PNGI-200.png resources/images/PNGI-201.png resources/images/PNGI-202.png
              resources/images/PNGI-210.png resources/images/PNGI-211.png resources/images/PNGI-212.png
              resources/images/cursor-arrow-1x.png resources/images/cursor-arrow-1_5x.png
              resources/images/cursor-arrow-2x.png
        DESTINATION ${QEN_INSTALL_DATA_DIR}/images)

# The package files: the configuration with its functions, and the version a project may ask for.
set(QEN_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)
configure_package_config_file(cmake/package/qenConfig.cmake.in ${QEN_PACKAGE_DIR}/qenConfig.cmake
                              INSTALL_DESTINATION ${QEN_INSTALL_CMAKE_DIR}
                              PATH_VARS QEN_INSTALL_DATA_DIR)
write_basic_package_version_file(${QEN_PACKAGE_DIR}/qenConfigVersion.cmake VERSION ${PROJECT_VERSION}
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${QEN_PACKAGE_DIR}/qenConfig.cmake ${QEN_PACKAGE_DIR}/qenConfigVersion.cmake
              cmake/QenResources.cmake cmake/package/QenPlugin.cmake cmake/package/QenHostTest.cmake
              cmake/package/PluginResources.cpp.in
        DESTINATION ${QEN_INSTALL_CMAKE_DIR})
install(FILES resources/MELQ.map DESTINATION ${QEN_INSTALL_CMAKE_DIR} RENAME plugin.map)

# The template plug-in a maker copies (docs/writing-a-plugin.md).
install(DIRECTORY templates/plugin DESTINATION ${QEN_INSTALL_DATA_DIR}/templates)
