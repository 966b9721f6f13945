# What `cmake --install` puts where, and the .deb that CPack makes of it. The program and its
# launcher live in lib/velorin with LANGUAGE/ beside them; bin/velorin links to the launcher. An
# installed program cannot write its own folder, so it keeps DATA, SETUP and TEMP in the user's
# XDG folders. Only the program is installed: no test, no benchmark.
set(velorin_lib_dir "lib/velorin")
# Installing (and CPack's preinstall step) builds nothing: scripts/package.sh builds the two
# executables, so a package needs no build of the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(velorin_desktop "${PROJECT_SOURCE_DIR}/resources/desktop")

install(TARGETS Velorin VelorinMain RUNTIME DESTINATION "${velorin_lib_dir}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/resources/LANGUAGE" DESTINATION "${velorin_lib_dir}")

# A relative link, made in the build tree and installed as a link.
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/install")
file(CREATE_LINK "../${velorin_lib_dir}/VelorinMain" "${CMAKE_BINARY_DIR}/install/velorin" SYMBOLIC)
install(FILES "${CMAKE_BINARY_DIR}/install/velorin" DESTINATION bin)

# The installed marker (AppFolders.h, InstalledMarkerName): the installed program keeps its data in
# the user's XDG folders whatever the prefix, also when root, who can write lib/velorin, runs it.
file(WRITE "${CMAKE_BINARY_DIR}/install/INSTALLED"
     "Velorin keeps its data in the user's folders when this file lies beside it.\n")
install(FILES "${CMAKE_BINARY_DIR}/install/INSTALLED" DESTINATION "${velorin_lib_dir}")

install(FILES "${velorin_desktop}/${VELORIN_DESKTOP_ID}.desktop" DESTINATION share/applications)
install(FILES "${velorin_desktop}/${VELORIN_DESKTOP_ID}.metainfo.xml" DESTINATION share/metainfo)
install(FILES "${velorin_desktop}/velorin.bash-completion" DESTINATION share/bash-completion/completions
        RENAME velorin)
install(FILES "${velorin_desktop}/velorin.svg" DESTINATION share/icons/hicolor/scalable/apps)
foreach(side 16 24 32 48 64 128 256)
  install(FILES "${velorin_desktop}/icons/velorin-${side}.png"
          DESTINATION "share/icons/hicolor/${side}x${side}/apps" RENAME velorin.png)
endforeach()

# Debian's documentation of the package: its copyright file, its changelog and the man page, the
# last two compressed with gzip -9n (no name, no time stamp, so the bytes do not change from one
# build to the next). They are compressed when CMake runs, and it runs again when one of them
# changes, so installing needs no build step of its own.
set(velorin_package "${PROJECT_SOURCE_DIR}/resources/package")
set(velorin_gzipped "${CMAKE_BINARY_DIR}/package")
file(MAKE_DIRECTORY "${velorin_gzipped}")
function(velorin_gzip source output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
  execute_process(COMMAND gzip -9n -c "${source}" OUTPUT_FILE "${velorin_gzipped}/${output}"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${source}")
  endif()
endfunction()
velorin_gzip("${velorin_desktop}/velorin.1" velorin.1.gz)
velorin_gzip("${velorin_package}/changelog" changelog.Debian.gz)
install(FILES "${velorin_gzipped}/velorin.1.gz" DESTINATION share/man/man1)
install(FILES "${velorin_package}/copyright" "${velorin_gzipped}/changelog.Debian.gz"
        DESTINATION share/doc/velorin)
# This package is not uploaded to Debian, so its first changelog entry closes no bug of Debian's.
install(FILES "${velorin_package}/lintian-overrides" DESTINATION share/lintian/overrides RENAME velorin)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velorin)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Velorin developers")
set(CPACK_PACKAGE_CONTACT "The Velorin developers <velorin@velorin.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "time tracker for projects and tasks")
# Debian's control file wants the description's lines under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Velorin is a small time tracker for one person. Projects hold tasks; one
click starts timing a task, another stops it, and every run becomes a time
entry.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELORIN_HOME_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Debian revision of this packaging; resources/package/changelog names the same version.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# Loaded at run time, so shlibdeps cannot see them: Qt's SQLite driver and its Wayland platform
# plugin (the X11 one, xcb, comes with libqt6gui6, which shlibdeps finds), and libdbus, which the
# velorin command loads for its bus commands only.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-wayland, libdbus-1-3")
include(CPack)
