# Runs at install time, once the prefix is final: writes the files that name
# installed paths (the first-start script and the menu entries) and installs
# them like any other file, so `cmake --install --prefix` and DESTDIR both work.
# Set by the caller: HW2_SOURCE_DIR, HW2_STAGING_DIR, HW2_BINDIR, HW2_LIBEXECDIR, HW2_DATADIR, HW2_MANDIR.

foreach(dir BINDIR LIBEXECDIR DATADIR MANDIR)
    cmake_path(ABSOLUTE_PATH HW2_${dir} BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE OUTPUT_VARIABLE full_${dir})
endforeach()

# One staging folder per prefix, so installs into different prefixes at once
# do not write each other's files.
string(MD5 prefix_hash "${CMAKE_INSTALL_PREFIX}")
set(staging "${HW2_STAGING_DIR}/${prefix_hash}")

set(SAMPLES "${full_DATADIR}")
configure_file("${HW2_SOURCE_DIR}/first-start.in" "${staging}/first-start" @ONLY)
file(INSTALL "${staging}/first-start" DESTINATION "${full_LIBEXECDIR}/hw2tools"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(FIRST_START "${full_LIBEXECDIR}/hw2tools/first-start")
foreach(program mapwright modgate)
    set(PROGRAM "${full_BINDIR}/${program}")
    configure_file("${HW2_SOURCE_DIR}/${program}.desktop.in" "${staging}/${program}.desktop" @ONLY)
    file(INSTALL "${staging}/${program}.desktop" DESTINATION "${full_DATADIR}/applications")
endforeach()

# Manual pages compressed as Debian wants them, without a time stamp.
foreach(page mapwright modgate wincmd)
    execute_process(COMMAND gzip -9 -n -c "${HW2_SOURCE_DIR}/man/${page}.1" OUTPUT_FILE "${staging}/${page}.1.gz"
                    COMMAND_ERROR_IS_FATAL ANY)
    file(INSTALL "${staging}/${page}.1.gz" DESTINATION "${full_MANDIR}/man1")
endforeach()
