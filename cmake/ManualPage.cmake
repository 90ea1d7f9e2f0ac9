# Run at install time (install(SCRIPT)) with QUILLBEACON_MANUAL_PAGE_TOOL, the built tool, and
# QUILLBEACON_DIRECTORIES, the binary, data, manual and documentation directories relative to the
# prefix. Writes the manual page Quillbeacon(1), compressed, naming the files where they go.

set(directories)
foreach(directory IN LISTS QUILLBEACON_DIRECTORIES)
    list(APPEND directories "${CMAKE_INSTALL_PREFIX}/${directory}")
endforeach()
list(GET directories 2 mandir)
set(page "$ENV{DESTDIR}${mandir}/man1/Quillbeacon.1")
message(STATUS "Installing: ${page}.gz")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${mandir}/man1")
execute_process(COMMAND "${QUILLBEACON_MANUAL_PAGE_TOOL}" ${directories}
                OUTPUT_FILE "${page}" COMMAND_ERROR_IS_FATAL ANY)
# -n: no name or time stamp inside, so that the same text gives the same file.
execute_process(COMMAND gzip -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD "${page}.gz" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${page}.gz")
