# CMake package so that a host can find_package(Lorvane) and link Lorvane::Lorvane.
include(CMakePackageConfigHelpers)
set(_cfgdir ${CMAKE_INSTALL_LIBDIR}/cmake/Lorvane)
install(EXPORT LorvaneTargets NAMESPACE Lorvane:: DESTINATION ${_cfgdir})
configure_package_config_file(cmake/LorvaneConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/LorvaneConfig.cmake INSTALL_DESTINATION ${_cfgdir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/LorvaneConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/LorvaneConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/LorvaneConfigVersion.cmake DESTINATION ${_cfgdir})
