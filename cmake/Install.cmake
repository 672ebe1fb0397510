# Installing the program, and on desktops that follow the freedesktop.org
# conventions its menu entry and icon; packaging as a Debian package with CPack.
include(GNUInstallDirs)

# On Windows a windowed program: no console window opens beside it.
set_target_properties(kelpmark-edit PROPERTIES WIN32_EXECUTABLE ON)

install(TARGETS kelpmark-edit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
    # The icon is drawn once, as SVG; the fixed sizes of the icon theme are
    # rendered from it at build time by a small Qt SVG tool.
    find_package(Qt6 REQUIRED COMPONENTS Svg)
    add_executable(render-icon tools/RenderIcon.cpp)
    target_link_libraries(render-icon PRIVATE Qt6::Svg Qt6::Gui)

    set(KELPMARK_ICON_SVG ${CMAKE_CURRENT_SOURCE_DIR}/data/kelpmark-edit.svg)
    set(KELPMARK_ICON_SIZES 16 22 24 32 48 64 128 256)
    set(icon_pngs)
    foreach(size IN LISTS KELPMARK_ICON_SIZES)
        set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/kelpmark-edit.png)
        add_custom_command(
            OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}
            COMMAND render-icon ${KELPMARK_ICON_SVG} ${size} ${png}
            DEPENDS render-icon ${KELPMARK_ICON_SVG}
            COMMENT "Rendering the ${size}x${size} icon"
            VERBATIM)
        list(APPEND icon_pngs ${png})
        install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    add_custom_target(kelpmark_icons ALL DEPENDS ${icon_pngs})

    install(FILES ${KELPMARK_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES data/kelpmark-edit.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()

if(UNIX AND NOT APPLE)
    # The manual page, the software centres' description, and in the package's
    # documentation folder the licence and the changelog as Debian has them.
    # gzip -n leaves out the name and time, so that every build makes the same bytes.
    find_program(KELPMARK_GZIP gzip REQUIRED)
    set(package_doc ${CMAKE_CURRENT_BINARY_DIR}/package-doc)
    set(manual_gz ${package_doc}/kelpmark-edit.1.gz)
    set(changelog_gz ${package_doc}/changelog.gz)
    foreach(pair IN ITEMS "data/kelpmark-edit.1|kelpmark-edit.1" "data/package/changelog|changelog")
        string(REPLACE "|" ";" pair "${pair}")
        list(GET pair 0 source)
        list(GET pair 1 name)
        add_custom_command(
            OUTPUT ${package_doc}/${name}.gz
            COMMAND ${CMAKE_COMMAND} -E make_directory ${package_doc}
            COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${package_doc}/${name}
            COMMAND ${KELPMARK_GZIP} -9nf ${package_doc}/${name}
            DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${source}
            COMMENT "Compressing ${name}"
            VERBATIM)
    endforeach()
    add_custom_target(kelpmark_package_doc ALL DEPENDS ${manual_gz} ${changelog_gz})

    install(FILES ${manual_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES data/org.example.KelpmarkEdit.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES data/package/copyright ${changelog_gz} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kelpmark-edit)
endif()

set(CPACK_PACKAGE_NAME kelpmark-edit)
set(CPACK_PACKAGE_VENDOR "Kelpmark Edit team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Saved game editor for X-Com")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kelpmark Edit team <kelpmark-edit@example.org>")
# An editor for a game's files, not a game itself.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/kelpmark-edit/")
# Folders as Debian has them whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION
    "Changes the facilities and names of the eight bases, the money, the save
name and the sixteen countries' status and funding of a saved game, and
unlocks the UFOPedia, production and facilities. It writes back only the
bytes that were changed, with backups of the files as they were loaded.")
# The Qt libraries the program links, with their versions, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/cmake/PackageChecks.cmake)
include(CPack)

if(KELPMARK_TESTS AND UNIX AND NOT APPLE)
    add_test(NAME InstallLayout
             COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                     -DPREFIX=${CMAKE_BINARY_DIR}/install-layout-test
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/InstallLayout.cmake)
endif()
