# cmake --install puts the libraries, the headers and the package files in place; a consumer
# then writes find_package(Quendal) and links Quendal::quendal. The library starts with the
# application object by itself: its start-up object file comes with the package and is linked
# into every program.
include(CMakePackageConfigHelpers)

set(QU_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Quendal)

install(TARGETS quplatform quendal quendal_startup EXPORT QuendalTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/quendal)
install(EXPORT QuendalTargets NAMESPACE Quendal:: DESTINATION ${QU_CMAKE_DIR})

install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/library
  DESTINATION ${QU_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h")
install(FILES ${PROJECT_BINARY_DIR}/library/generated/library/QuVersion.h
  DESTINATION ${QU_INSTALL_INCLUDEDIR}/library)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/QuendalConfig.cmake.in
  ${PROJECT_BINARY_DIR}/QuendalConfig.cmake INSTALL_DESTINATION ${QU_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QuendalConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QuendalConfig.cmake ${PROJECT_BINARY_DIR}/QuendalConfigVersion.cmake
  DESTINATION ${QU_CMAKE_DIR})
