# SPDX-License-Identifier: GPL-3.0-or-later
# Run at install time (install(SCRIPT)) with QUILLBEACON_PROGRAM set to the installed program
# without DESTDIR. The program listens on UDP port 7, which only root may bind unless the file
# carries the capability: root installing gets it set; anyone else is told the one command.

set(program "$ENV{DESTDIR}${QUILLBEACON_PROGRAM}")
set(command "setcap cap_net_bind_service=+ep ${QUILLBEACON_PROGRAM}")
if(NOT "$ENV{DESTDIR}" STREQUAL "")
    # Staged for a package: the capability is the package's to set when it is installed.
    message(STATUS "To receive on port 7, the installed program needs: ${command}")
    return()
endif()

execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
find_program(SETCAP setcap PATHS /usr/sbin /sbin)
if(uid STREQUAL "0" AND SETCAP)
    execute_process(COMMAND ${SETCAP} cap_net_bind_service=+ep "${program}"
                    RESULT_VARIABLE failed ERROR_VARIABLE error)
    if(NOT failed)
        message(STATUS "Allowed ${program} to bind port 7 (cap_net_bind_service)")
        return()
    endif()
    message(WARNING "setcap failed: ${error}")
endif()
if(uid STREQUAL "0")
    message(STATUS "To receive on port 7, run (setcap is in libcap2-bin): ${command}")
else()
    message(STATUS "To receive on port 7, run: sudo ${command}")
endif()
