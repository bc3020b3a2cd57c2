# The Debian package: `cpack -G DEB` in a build directory configured with
# -DCMAKE_INSTALL_BINDIR=games (scripts/build-package.sh does both) makes
# kestrovane_VERSION_ARCH.deb, for this machine's architecture, from the
# install rules, with the run-time
# dependencies that dpkg-shlibdeps finds, the AppStream metainfo, the
# compressed man page and change log, and a screenshot of round 1.

# The metainfo's id and screenshot follow the home page.
set(KESTROVANE_APP_ID "example.kestrovane.Kestrovane" CACHE STRING "The AppStream component id")
set(KESTROVANE_SCREENSHOT round1.png)

include(GNUInstallDirs)
set(dist_out ${CMAKE_BINARY_DIR}/dist)
configure_file(${CMAKE_CURRENT_LIST_DIR}/kestrovane.metainfo.xml.in
               ${dist_out}/${KESTROVANE_APP_ID}.metainfo.xml @ONLY)

# Debian keeps manual pages and change logs compressed, without a time stamp.
add_custom_command(
    OUTPUT ${dist_out}/kestrovane.6.gz ${dist_out}/changelog.gz
    COMMAND gzip -9n -c ${CMAKE_CURRENT_LIST_DIR}/kestrovane.6 > ${dist_out}/kestrovane.6.gz
    COMMAND gzip -9n -c ${CMAKE_CURRENT_LIST_DIR}/changelog > ${dist_out}/changelog.gz
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/kestrovane.6 ${CMAKE_CURRENT_LIST_DIR}/changelog
    COMMENT "Compressing the manual page and the change log")

# The screenshot: a frame of an autopilot game, from the generated data.
set(shot_run ${dist_out}/screenshot-run)
add_custom_command(
    OUTPUT ${dist_out}/${KESTROVANE_SCREENSHOT}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${shot_run}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${KESTROVANE_DATA_DIR} ${shot_run}
    COMMAND ${CMAKE_COMMAND} -E echo "frame 700 shot" > ${shot_run}/shot.script
    # A sanitizing build's game leaves its sprites to the end, as any does.
    COMMAND ${CMAKE_COMMAND} -E chdir ${shot_run} ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:kestrovane> --headless --autopilot --no-sound --script shot.script
            --shots shots
    COMMAND ${CMAKE_COMMAND} -E copy ${shot_run}/shots/0004-frame-700.png
            ${dist_out}/${KESTROVANE_SCREENSHOT}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${shot_run}
    DEPENDS kestrovane game_data
    COMMENT "Taking the package's screenshot")
# The web page's link preview is this screenshot too.
add_custom_target(round1_screenshot DEPENDS ${dist_out}/${KESTROVANE_SCREENSHOT})
add_custom_target(package_files ALL DEPENDS ${dist_out}/kestrovane.6.gz)
add_dependencies(package_files round1_screenshot)

# Everything the install rules take, and nothing else (no tests, no
# benchmarks): what the package is built from.
add_custom_target(installed_files)
add_dependencies(installed_files kestrovane kestrovane-window game_data desktop_icons
                 package_files)

install(FILES ${dist_out}/${KESTROVANE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${dist_out}/kestrovane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The screenshot goes with the papers, not with the game's data, which is
# copied file by file into the game directory.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${dist_out}/changelog.gz
              ${dist_out}/${KESTROVANE_SCREENSHOT}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrovane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KESTROVANE_HOMEPAGE})
set(CPACK_PACKAGE_CONTACT "Kestrovane developers <developers@kestrovane.example>")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "anti-aircraft arcade game from the days of DOS\n"
       "You move an anti-aircraft gun along the ground and fire one shot at a time\n"
       "straight up at the helicopters, bombers and troop planes that cross the\n"
       "sky. Your best score and your name are kept for the next game.")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
