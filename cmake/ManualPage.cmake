# SPDX-License-Identifier: GPL-3.0-or-later
# Run at install time (install(SCRIPT)) with QUILLBEACON_HELP2MAN, QUILLBEACON_PROGRAM_FILE (the
# built program), QUILLBEACON_MANUAL_INCLUDE (the include file's template), QUILLBEACON_APP_ID,
# QUILLBEACON_CHANGELOG and QUILLBEACON_DIRECTORIES, the binary, data, manual and documentation
# directories relative to the prefix. Writes the manual page Quillbeacon(1), compressed: help2man
# makes it from the program's --help and --version, and the include file adds what --help leaves
# out, naming the files where they go.

if(NOT QUILLBEACON_HELP2MAN)
    message(FATAL_ERROR "help2man makes the manual page: install it (apt install help2man, or "
                        "scripts/setup) and configure again")
endif()

# A path as roff text within quotes: no escape, quote or hyphen of its own.
function(roff_path variable path)
    string(REPLACE "\\" "\\e" path "${path}")
    string(REPLACE "\"" "\\(dq" path "${path}")
    string(REPLACE "-" "\\-" path "${path}")
    set(${variable} "${path}" PARENT_SCOPE)
endfunction()

foreach(name BINDIR DATADIR MANDIR DOCDIR)
    list(POP_FRONT QUILLBEACON_DIRECTORIES directory)
    set(${name} "${CMAKE_INSTALL_PREFIX}/${directory}")
    roff_path(QUILLBEACON_${name} "${${name}}")
endforeach()
set(man1 "$ENV{DESTDIR}${MANDIR}/man1")
set(page "${man1}/Quillbeacon.1")
message(STATUS "Installing: ${page}.gz")
file(MAKE_DIRECTORY "${man1}")
set(include "${page}.h2m") # beside the page, not in the build tree, which root may not own
configure_file("${QUILLBEACON_MANUAL_INCLUDE}" "${include}" @ONLY)

# The page's NAME line is the summary that --help prints second: "Quillbeacon: SUMMARY."
get_filename_component(program_directory "${QUILLBEACON_PROGRAM_FILE}" DIRECTORY)
get_filename_component(program "${QUILLBEACON_PROGRAM_FILE}" NAME)
execute_process(COMMAND "./${program}" --help WORKING_DIRECTORY "${program_directory}"
                OUTPUT_VARIABLE help COMMAND_ERROR_IS_FATAL ANY)
if(NOT help MATCHES "^[^\n]*\n${program}: ([^\n]*)\\.\n")
    message(FATAL_ERROR "--help gives no summary on its second line:\n${help}")
endif()
set(summary "${CMAKE_MATCH_1}")

# The page's date is the release's, from the changelog, unless the package's build sets one: the
# same sources make the same page.
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(epoch STREQUAL "")
    file(STRINGS "${QUILLBEACON_CHANGELOG}" trailer REGEX "^ -- .*>  " LIMIT_COUNT 1)
    string(REGEX REPLACE "^ -- .*>  " "" released "${trailer}")
    execute_process(COMMAND date -u -d "${released}" +%s OUTPUT_VARIABLE epoch
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()

# help2man runs the program through a shell: from its own directory, whatever characters the build
# path holds. --help and --version answer before any display or bus is used; without the session's
# variables the page is the same wherever it is installed from.
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
            --unset=DBUS_SESSION_BUS_ADDRESS "SOURCE_DATE_EPOCH=${epoch}"
            "${QUILLBEACON_HELP2MAN}" --no-info "--name=${summary}" "--include=${include}"
            "--output=${page}" "./${program}"
    WORKING_DIRECTORY "${program_directory}" RESULT_VARIABLE failed)
file(REMOVE "${include}") # nothing left in the manual's directory, whatever happened
if(failed)
    message(FATAL_ERROR "help2man could not make the manual page: ${failed}")
endif()
# -n: no name or time stamp inside, so that the same text gives the same file.
execute_process(COMMAND gzip -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD "${page}.gz" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${page}.gz")
