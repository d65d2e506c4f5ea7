# Installing and packaging. `cmake --install BUILD --prefix DIR` gives DIR/bin/emberclash with its
# content in DIR/share/emberclash/content (the program looks there, relative to itself), a desktop
# entry and its icon; `cpack -G DEB` in the build folder makes a Debian package of the same files.
install(TARGETS emberclash RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/src/content/data/ DESTINATION share/emberclash/content)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/emberclash.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/emberclash.png DESTINATION share/icons/hicolor/256x256/apps)

set(CPACK_PACKAGE_NAME emberclash)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "merge dragons and monsters, then lead them into the arena")
set(CPACK_PACKAGE_CONTACT "Emberclash developers <emberclash@localhost>")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps (dpkg-dev) finds the libraries the program links; what it opens at run time it
# cannot see: the fonts, read by path, and GL, which libepoxy loads.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
include(CPack)
