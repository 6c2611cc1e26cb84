# What `cmake --install` puts beside the programs (which their own folders
# install: hotel, hotelctl, the SQLite extension, the user guide) and the
# Debian package `cpack -G DEB` makes of all of it.

# The desktop menu's entry and its icon (the rooms' picture of the ribbon,
# an SVG from resources/icons; its licence is there).
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${HOTEL_PACKAGE_NAME}.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/rooms.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${HOTEL_PACKAGE_NAME}.svg)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/LICENSE DESTINATION ${HOTEL_SHARE_DIR}
        RENAME icons-LICENSE)

# The desktop entry is checked where the checker is installed (scripts/install-deps).
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(HOTEL_BUILD_TESTS AND DESKTOP_FILE_VALIDATE)
    add_test(NAME desktop_entry_is_valid
             COMMAND ${DESKTOP_FILE_VALIDATE} ${CMAKE_CURRENT_LIST_DIR}/${HOTEL_PACKAGE_NAME}.desktop)
endif()

# The Debian package. Its library dependencies are read from the programs by
# dpkg-shlibdeps (dpkg-dev); the plugins Qt loads at run time are not linked,
# so they are named here: the SVG icon engine (libqt6svg6) draws every icon.
set(CPACK_PACKAGE_NAME ${HOTEL_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Hotel front office developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "front-office program for small hotels")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Hotel front office developers <hotel-front-office@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The synopsis is the summary above; CPack indents these lines below it.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A desktop program for the front office of a small hotel: room types with\n"
    "their rates and amenities, rooms, a yearly rate plan, chargeable services,\n"
    "guests, staff and lookup lists. Reservations priced night by night, the\n"
    "day's arrivals and departures and an occupancy calendar, PDF invoices and\n"
    "receipts, export of every list, statistical reports, backup and restore.\n"
    "All data is kept in one SQLite database file.\n"
    "\n"
    "The package holds the program (hotel), its command-line companion\n"
    "(hotelctl), an SQLite extension for the sqlite3 shell, the user guide,\n"
    "the desktop menu entry and its icon.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, fonts-dejavu-core")
# The desktop's own file dialogs and style under GNOME-like desktops; the
# program opening its guide and written files with the desktop's programs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-gtk-platformtheme, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "sqlite3")
include(CPack)
