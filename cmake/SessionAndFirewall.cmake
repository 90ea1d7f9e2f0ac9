# SPDX-License-Identifier: GPL-3.0-or-later
# Run at install time (install(SCRIPT)) with QUILLBEACON_AUTOSTART_ENTRY, QUILLBEACON_UFW_PROFILE
# and QUILLBEACON_FIREWALLD_SERVICE, the files to install, and QUILLBEACON_APP_ID. Installs the
# entry that starts the program at login and the firewalls' descriptions of its port, none of
# them enabled. Where they go follows the prefix given at install time, as GNUInstallDirs has it:
# the configuration directory is /etc for the prefix /usr (the package's), PREFIX/etc otherwise.

if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(sysconfdir /etc)
else()
    set(sysconfdir "${CMAKE_INSTALL_PREFIX}/etc")
endif()
# file(INSTALL) puts DESTDIR in front and records each file in the install manifest.
file(INSTALL "${QUILLBEACON_AUTOSTART_ENTRY}" DESTINATION "${sysconfdir}/xdg/autostart"
     RENAME "${QUILLBEACON_APP_ID}.desktop"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(INSTALL "${QUILLBEACON_UFW_PROFILE}" DESTINATION "${sysconfdir}/ufw/applications.d"
     RENAME quillbeacon PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(INSTALL "${QUILLBEACON_FIREWALLD_SERVICE}"
     DESTINATION "${CMAKE_INSTALL_PREFIX}/lib/firewalld/services" RENAME quillbeacon.xml
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
