# Each generator installs one component: the archives their one folder, the
# Debian package the system's places.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(component deb)
  set(CPACK_PACKAGING_INSTALL_PREFIX /)
else()
  set(component archive)
endif()
list(TRANSFORM CPACK_INSTALL_CMAKE_PROJECTS REPLACE "^ALL$" ${component})
