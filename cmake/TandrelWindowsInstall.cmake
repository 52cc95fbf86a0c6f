# SPDX-License-Identifier: MIT
# What the Windows build installs: TDDISP.EXE, tdreg and tdwhich, with the libraries beside them,
# where LoadLibraryA finds them by their bare names, and the kit for third-party libraries.
include(CMakePackageConfigHelpers)
install(TARGETS tddisp tdreg tdwhich RUNTIME DESTINATION bin)
install(TARGETS ${TANDREL_LIBRARIES} LIBRARY DESTINATION bin)

set(TANDREL_KIT_INCLUDEDIR include/tandrel)
set(TANDREL_KIT_CMAKEDIR lib/cmake/Tandrel)
# A third-party library goes beside TDDISP.EXE too.
set(TANDREL_KIT_LIBRARY_DIR bin)
install(FILES ${PROJECT_SOURCE_DIR}/extlib/tddll.h DESTINATION ${TANDREL_KIT_INCLUDEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TandrelConfig.cmake.in
  ${PROJECT_BINARY_DIR}/kit/TandrelConfig.cmake
  INSTALL_DESTINATION ${TANDREL_KIT_CMAKEDIR}
  PATH_VARS TANDREL_KIT_INCLUDEDIR TANDREL_KIT_LIBRARY_DIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/kit/TandrelConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES
  ${PROJECT_BINARY_DIR}/kit/TandrelConfig.cmake
  ${PROJECT_BINARY_DIR}/kit/TandrelConfigVersion.cmake
  ${PROJECT_SOURCE_DIR}/cmake/TandrelExtensionLibrary.cmake
  ${PROJECT_SOURCE_DIR}/cmake/TandrelWindowsResources.cmake
  ${PROJECT_SOURCE_DIR}/cmake/tddll.def
  DESTINATION ${TANDREL_KIT_CMAKEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
