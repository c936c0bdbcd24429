# `cpack -G DEB` in a configured and built tree packs what `cmake --install` installs into a
# Debian package under /usr. Run it on a Release build: the package holds stripped programs.
set(CPACK_PACKAGE_NAME ${TOVALIN_PROGRAM})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${TOVALIN_PRODUCT_NAME} developers")
set(CPACK_PACKAGE_CONTACT "${CPACK_PACKAGE_VENDOR} <dove@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "converts the clipboard's text to Unicode NFC with a global hot key")
set(CPACK_PACKAGE_DESCRIPTION "\
Tovalin Dove waits in the background for one global hot key (X11 key grabs, or
the desktop portal's global shortcuts on Wayland). Each press rewrites the
clipboard's plain text into Unicode NFC while every character that NFC would
replace by another one, such as CJK compatibility ideographs, is kept as it was.
It can warn about leftover combining marks and emoji skin-tone modifiers first.
The package also holds tovalin-nfc, the same conversion as a filter for scripts
and pipes, and tovalin-rename, which renames files and folders to these names
(a dry run first, never replacing an existing name).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies come from dpkg-shlibdeps; Qt's xcb platform plugin is loaded at run
# time, so no library names it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Qt's own texts (the standard buttons) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# gsettings writes the GNOME custom shortcut that the Wayland hint offers; nautilus-python
# loads the Nautilus extension of Compose File Names.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-desktop-portal, libglib2.0-bin, python3-nautilus")

include(CPack)
