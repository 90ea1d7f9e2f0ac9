# SPDX-License-Identifier: GPL-3.0-or-later
# Installing: the program, its desktop entry, its icons, its AppStream metadata, its manual page,
# its user's guide, copyright and changelog. `cpack` makes a Debian package of the same.
include(GNUInstallDirs)
set(QUILLBEACON_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/quillbeacon) # named after the package
install(TARGETS Quillbeacon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/${QUILLBEACON_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/${QUILLBEACON_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon theme's sizes, scaled by Qt from the one committed picture at build time.
add_executable(scale-icon resources/scale-icon.cpp)
target_link_libraries(scale-icon PRIVATE Qt6::Gui)
set(icon_sizes 16 22 24 32 48 64 128 256)
set(icons)
foreach(size IN LISTS icon_sizes)
    set(icon icons/${size}x${size}/apps/${QUILLBEACON_APP_ID}.png)
    list(APPEND icons ${CMAKE_BINARY_DIR}/${icon})
    install(FILES ${CMAKE_BINARY_DIR}/${icon}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_command(OUTPUT ${icons}
    COMMAND scale-icon ${CMAKE_SOURCE_DIR}/resources/icons/quillbeacon.png
            ${CMAKE_BINARY_DIR}/icons ${QUILLBEACON_APP_ID} ${icon_sizes}
    DEPENDS scale-icon resources/icons/quillbeacon.png
    COMMENT "Scaling the program icon")
add_custom_target(desktop-icons ALL DEPENDS ${icons})
# And the picture itself, for any size and scale.
install(FILES resources/icons/quillbeacon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${QUILLBEACON_APP_ID}.svg)

# The manual page is made by help2man from --help and --version when installing: its include file
# names the installed files, and the prefix is known only then.
find_program(QUILLBEACON_HELP2MAN help2man)
install(CODE "
    set(QUILLBEACON_HELP2MAN \"${QUILLBEACON_HELP2MAN}\")
    set(QUILLBEACON_PROGRAM_FILE \"$<TARGET_FILE:Quillbeacon>\")
    set(QUILLBEACON_MANUAL_INCLUDE \"${CMAKE_SOURCE_DIR}/resources/Quillbeacon.h2m.in\")
    set(QUILLBEACON_CHANGELOG \"${CMAKE_SOURCE_DIR}/cmake/debian/changelog\")
    set(QUILLBEACON_APP_ID ${QUILLBEACON_APP_ID})
    set(QUILLBEACON_DIRECTORIES ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR}
                                ${CMAKE_INSTALL_MANDIR} ${QUILLBEACON_DOCDIR})")
install(SCRIPT cmake/ManualPage.cmake)

# Debian's names for them; the changelog compressed as Debian wants it, with no time stamp.
install(FILES cmake/debian/copyright DESTINATION ${QUILLBEACON_DOCDIR})
add_custom_command(OUTPUT doc/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/cmake/debian/changelog doc/changelog
    COMMAND gzip -9nf doc/changelog
    DEPENDS cmake/debian/changelog
    COMMENT "Compressing the changelog")
add_custom_target(changelog ALL DEPENDS doc/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.gz DESTINATION ${QUILLBEACON_DOCDIR})
# The user's guide, compressed as Debian wants documentation of more than 4 kB.
add_custom_command(OUTPUT doc/USER-GUIDE.md.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/docs/USER-GUIDE.md doc/USER-GUIDE.md
    COMMAND gzip -9nf doc/USER-GUIDE.md
    DEPENDS docs/USER-GUIDE.md
    COMMENT "Compressing the user's guide")
add_custom_target(user-guide ALL DEPENDS doc/USER-GUIDE.md.gz)
install(FILES ${CMAKE_BINARY_DIR}/doc/USER-GUIDE.md.gz DESTINATION ${QUILLBEACON_DOCDIR})

# The entry that starts the program at every login, hidden in the tray, and the descriptions of
# its port for ufw and firewalld, which the user enables with one command each.
install(CODE "
    set(QUILLBEACON_APP_ID ${QUILLBEACON_APP_ID})
    set(QUILLBEACON_AUTOSTART_ENTRY \"${CMAKE_SOURCE_DIR}/resources/${QUILLBEACON_APP_ID}-autostart.desktop\")
    set(QUILLBEACON_UFW_PROFILE \"${CMAKE_SOURCE_DIR}/resources/firewall/quillbeacon.ufw\")
    set(QUILLBEACON_FIREWALLD_SERVICE \"${CMAKE_SOURCE_DIR}/resources/firewall/quillbeacon.firewalld.xml\")")
install(SCRIPT cmake/SessionAndFirewall.cmake)

# Port 7 needs the capability: set when root installs, else the install says how.
install(CODE "set(QUILLBEACON_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/Quillbeacon\")")
install(SCRIPT cmake/PortCapability.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillbeacon)
set(CPACK_PACKAGE_VENDOR Quillbeacon)
set(CPACK_PACKAGE_CONTACT "Quillbeacon developers <developers@quillbeacon.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "messenger for the computers of a local network")
# Lines of at most 79 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION [[
Quillbeacon sends short text messages between the computers of one local
network and shows those that arrive, in a window that lives in the tray.
Every running copy listens on UDP port 7 and acknowledges each message it
receives, so that the sender learns whether it arrived. A message goes to one
computer or to all at once, and a picker lists the computers that the network
announces over mDNS, SMB and WS-Discovery.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
# The libraries' packages come from the linked libraries (dpkg-shlibdeps); setcap is postinst's.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libsmbclient is loaded at run time, so dpkg-shlibdeps cannot see it; the version is Debian 12's.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcap2-bin, libsmbclient (>= 2:4.17)")
# Qt's own texts (its standard buttons, the command line's refusals) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(QUILLBEACON_PACKAGED_PROGRAM ${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/Quillbeacon)
configure_file(cmake/postinst.in debian/postinst @ONLY)
# What the package puts in /etc is the administrator's to change: dpkg keeps their changes.
configure_file(cmake/debian/conffiles.in debian/conffiles @ONLY)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian/postinst
    ${CMAKE_BINARY_DIR}/debian/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
