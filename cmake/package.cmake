# The Debian package (scripts/build-deb): what `cmake --install` lays out, under /usr, with the
# runtime libraries' packages as dependencies as dpkg-shlibdeps finds them from the program.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vexlor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vexlor")
set(CPACK_PACKAGE_CONTACT "Vexlor developers <vexlor@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual two-hero puzzle platformer")
set(CPACK_PACKAGE_DESCRIPTION "Steer the red fire hero and the blue ice hero one at a time through short \
hand-built levels: each must defeat the enemy of its own colour.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Text is drawn with DejaVu Sans, found through fontconfig at run time, so no library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
# The package needs only the program and the icons: packing must not build the tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)

if(VEXLOR_TESTS)
  add_test(NAME Install.PackageWinsALevelFromATemporaryRoot
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install/installed_package_test.sh)
  set_tests_properties(Install.PackageWinsALevelFromATemporaryRoot PROPERTIES TIMEOUT 1800)
endif()
