# "cmake --install" puts the programs in <prefix>/bin; their data, the desktop
# entry, icons and manual page are installed by resources/. CPack turns the
# same installation into a Debian package whose dependencies dpkg-shlibdeps
# reads from the libraries the programs link on the build machine.
install(TARGETS quillbeam quillbeam-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillbeam)
set(CPACK_PACKAGE_VENDOR "Vantorel Software")
set(CPACK_PACKAGE_CONTACT "Vantorel Software <support@vantorelsoftware.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "video and audio converter with editing and DVD burning")
set(CPACK_PACKAGE_DESCRIPTION
    "Quillbeam converts video and audio files with more than two hundred output\n"
    "profiles for players, phones, web sites and discs. Files can be trimmed,\n"
    "cropped, adjusted, subtitled, watermarked, previewed and merged into one.\n"
    "The package holds the program and the command-line converter\n"
    "quillbeam-convert.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.vantorelsoftware.com/product_converter.php")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked, so dpkg-shlibdeps cannot see them:
# the web view's helper process.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6webenginecore6-bin")
# Disc authoring and burning, page downloads, other display servers, the
# skin's fonts and Qt's own texts in the interface language work without them
# but are expected on a desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "dvdauthor, growisofs, genisoimage | xorriso, yt-dlp, qt6-qpa-plugins, qt6-wayland, fonts-liberation, xdg-utils, qt6-translations-l10n")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
