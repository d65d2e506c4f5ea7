# Installing and packaging, laid out as Debian places a game: `cmake --install BUILD --prefix DIR`
# gives DIR/games/emberclash with its content in DIR/share/games/emberclash/content (the program
# looks there, relative to itself), the manual page, a desktop entry, its icon, the AppStream
# metadata, the licence and the changelog; `cpack -G DEB` in the build folder makes a Debian
# package of the same files under /usr. The version, summary, homepage and maintainer are the
# project's (CMakeLists.txt).
find_program(EMBER_GZIP gzip REQUIRED)
set(EMBER_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
set(EMBER_DOC_DIR share/doc/emberclash)

# The summary as a title ("Merge dragons …") for the desktop entry and AppStream.
string(SUBSTRING "${PROJECT_DESCRIPTION}" 0 1 first)
string(SUBSTRING "${PROJECT_DESCRIPTION}" 1 -1 rest)
string(TOUPPER "${first}" first)
set(EMBER_SUMMARY_TITLE "${first}${rest}")
# The AppStream id: the homepage's host reversed (https://emberclash.example.org → org.example.emberclash).
string(REGEX REPLACE "^[a-z]+://([^/]+).*$" "\\1" host "${PROJECT_HOMEPAGE_URL}")
string(REPLACE "." ";" labels "${host}")
list(REVERSE labels)
list(JOIN labels "." EMBER_APP_ID)
set(EMBER_SCREENSHOT_URL "${PROJECT_HOMEPAGE_URL}/docs/pictures")  # the README's two pictures

configure_file(${CMAKE_CURRENT_LIST_DIR}/emberclash.metainfo.xml.in ${EMBER_PACKAGING_DIR}/${EMBER_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${EMBER_PACKAGING_DIR}/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${EMBER_PACKAGING_DIR}/changelog @ONLY)

# The manual page, written by the program from the option table --help prints; Debian wants it
# and the changelog compressed, with no name or time stamp in the gzip header (-n).
add_custom_command(OUTPUT ${EMBER_PACKAGING_DIR}/emberclash.6.gz
  COMMAND emberclash --write-manual ${EMBER_PACKAGING_DIR}/emberclash.6
  COMMAND ${EMBER_GZIP} -9nf ${EMBER_PACKAGING_DIR}/emberclash.6
  DEPENDS emberclash
  COMMENT "Writing the manual page")
add_custom_command(OUTPUT ${EMBER_PACKAGING_DIR}/changelog.gz
  COMMAND ${EMBER_GZIP} -9nkf ${EMBER_PACKAGING_DIR}/changelog
  DEPENDS ${EMBER_PACKAGING_DIR}/changelog
  COMMENT "Compressing the changelog")
add_custom_target(emberclash_docs ALL DEPENDS ${EMBER_PACKAGING_DIR}/emberclash.6.gz ${EMBER_PACKAGING_DIR}/changelog.gz)

install(TARGETS emberclash RUNTIME DESTINATION ${EMBER_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/src/content/data/ DESTINATION ${EMBER_INSTALL_CONTENT_DIR})
install(FILES ${EMBER_PACKAGING_DIR}/emberclash.6.gz DESTINATION share/man/man6)
# The desktop entry starts the program where this installation puts it, so it is written when
# installing, when the prefix is known.
install(CODE "
  set(EMBER_INSTALLED_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${EMBER_INSTALL_PROGRAM_DIR}/emberclash\")
  set(EMBER_SUMMARY_TITLE \"${EMBER_SUMMARY_TITLE}\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/emberclash.desktop.in\" \"${EMBER_PACKAGING_DIR}/emberclash.desktop\" @ONLY)
")
install(FILES ${EMBER_PACKAGING_DIR}/emberclash.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/emberclash.png DESTINATION share/icons/hicolor/256x256/apps)
install(FILES ${EMBER_PACKAGING_DIR}/${EMBER_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${EMBER_PACKAGING_DIR}/copyright ${EMBER_PACKAGING_DIR}/changelog.gz DESTINATION ${EMBER_DOC_DIR})

set(CPACK_PACKAGE_NAME emberclash)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Debian's control file wants the long description in lines of at most 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "A single-player merge-and-battle game made for touch screens, played on the"
  "desktop with a mouse or a touch screen and the keyboard. Buy level-1 dragons"
  "and monsters, merge two equal units on a 16-cell board into one of the next"
  "level, then lead the whole army into an arena where bot armies wander inside"
  "a closing circle. Every fight pays coins for more units, and progress is saved"
  "as the game goes.")
set(CPACK_PACKAGE_CONTACT "${EMBER_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installed into a staging folder with the package's own prefix, so that the desktop entry
# names /usr/games/emberclash rather than the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps (dpkg-dev) finds the libraries the program links; what it opens at run time it
# cannot see: the fonts, read by path, and GL, which libepoxy loads.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
include(CPack)
