# What `cmake --install build --prefix P` puts where, in the Debian games layout: the program in
# P/games, its data (the media/ sources and what the generators made) in
# P/share/games/brindlewick/media, where platform::DataRoot finds it from the program's own
# path; the desktop's files directly under P/share. `make package` wraps the same as a .deb.
set(BRINDLEWICK_SHARE share/games/brindlewick)

install(TARGETS brindlewick RUNTIME DESTINATION games)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/media/ ${CMAKE_BINARY_DIR}/media/ DESTINATION ${BRINDLEWICK_SHARE}/media)

set(BRINDLEWICK_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
configure_file(${CMAKE_SOURCE_DIR}/dist/brindlewick.desktop.in ${BRINDLEWICK_DIST_DIR}/${BRINDLEWICK_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/brindlewick.metainfo.xml.in
  ${BRINDLEWICK_DIST_DIR}/${BRINDLEWICK_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/brindlewick.6.in ${BRINDLEWICK_DIST_DIR}/brindlewick.6 @ONLY)
install(FILES ${BRINDLEWICK_DIST_DIR}/${BRINDLEWICK_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${BRINDLEWICK_DIST_DIR}/${BRINDLEWICK_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${BRINDLEWICK_DIST_DIR}/brindlewick.6 DESTINATION share/man/man6)
install(DIRECTORY ${BRINDLEWICK_ICON_THEME_DIR}/ DESTINATION share/icons/hicolor)

# The .deb: build/brindlewick_<version>_amd64.deb, installing under /usr, its dependencies
# read off the libraries the program links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brindlewick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Brindlewick developers")
set(CPACK_PACKAGE_CONTACT "Brindlewick developers <brindlewick@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "farming and time-management game")
set(CPACK_PACKAGE_DESCRIPTION "Run a small farm level by level: grow carrots, tomatoes, \
potatoes, sunflowers and wheat, draw water from the well, turn the harvest into products in the \
mill, the juicer and the bakery, sell to the buyers who queue at the shop and drive off the \
thieves.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)
