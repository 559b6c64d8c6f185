# The Debian package of what `cmake --install` installs (scripts/package.sh runs cpack). The
# dependencies are the libraries the programs link, from dpkg-shlibdeps; Qt's platform plugins
# come with libqt6gui6.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Quillon maintainers <quillon@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "move waypoints, routes and tracks between a Garmin GPS receiver and files")
set(CPACK_PACKAGE_DESCRIPTION "Quillon downloads the waypoints, routes and tracks of a Garmin GPS receiver into
overlay files (*.ovl) or GPX files and uploads such files to the receiver: on a serial
line, over USB, or to a unit that is a drive. quillon is the desktop program,
quillon-cli the same from the command line, and garmin-sim a simulated receiver.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quillon.example.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What Qt loads at run time besides the libraries: the SVG plugin draws the window icon,
# Qt's own catalogues put its dialogs into German.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6svg6, qt6-translations-l10n")
# Only garmin-sim --usb and the programs it serves need umockdev's preload library and wrapper.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "umockdev")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
