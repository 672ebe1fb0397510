# Installing the program, and on desktops that follow the freedesktop.org
# conventions its menu entry and icon; packaging as a Debian package with CPack.
include(GNUInstallDirs)

# On Windows a windowed program: no console window opens beside it.
set_target_properties(kelpmark-edit PROPERTIES WIN32_EXECUTABLE ON)

# cmake --install copies what a build made, and a build of some targets alone
# (scripts/run makes only the editor and the demo game) lacks the rest; so an
# install first builds what it copies when any of it is missing. A complete
# build is left as it is, also when it is installed as root.
install(CODE "set(kelpmark_build_for_install [==[${CMAKE_CURRENT_BINARY_DIR}/BuildForInstall-]==])
include(\"\${kelpmark_build_for_install}\${CMAKE_INSTALL_CONFIG_NAME}.cmake\" OPTIONAL)")

install(TARGETS kelpmark-edit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (the package's) drops the compilers' version notes too,
# as Debian's own stripping does.
if(UNIX AND NOT APPLE AND CMAKE_OBJCOPY)
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND [==[${CMAKE_OBJCOPY}]==] --remove-section=.comment
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/kelpmark-edit\"
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR \"Removing the .comment section failed\")
    endif()
endif()")
endif()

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
    # The user's guide as it stands in the sources, Markdown that reads as
    # plain text too, with the screenshots beside it where its links lead.
    # Left uncompressed, so that those links work in a viewer.
    install(FILES docs/USERGUIDE.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kelpmark-edit)
    install(FILES docs/images/aquanauts.png docs/images/diplomacy.png docs/images/main-window.png
                  docs/images/slot-choice.png docs/images/stores.png docs/images/subs.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kelpmark-edit/images)
endif()

# What the install above copies from the build, and the targets that make it.
# Paths go into the script as bracket arguments, taken as they are whatever
# they hold.
set(kelpmark_install_outputs "$<TARGET_FILE:kelpmark-edit>" ${icon_pngs} ${manual_gz} ${changelog_gz})
list(JOIN kelpmark_install_outputs "]==] [==[" kelpmark_install_outputs)
set(kelpmark_install_targets kelpmark-edit)
foreach(target IN ITEMS kelpmark_icons kelpmark_package_doc)
    if(TARGET ${target})
        list(APPEND kelpmark_install_targets ${target})
    endif()
endforeach()
list(JOIN kelpmark_install_targets " " kelpmark_install_targets)
file(GENERATE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/BuildForInstall-$<CONFIG>.cmake" CONTENT "
foreach(output IN ITEMS [==[${kelpmark_install_outputs}]==])
    if(NOT EXISTS \"\${output}\")
        message(STATUS \"Building what the install needs: \${output} is missing\")
        execute_process(COMMAND [==[${CMAKE_COMMAND}]==] --build [==[${CMAKE_BINARY_DIR}]==]
                                --config \"$<CONFIG>\" --target ${kelpmark_install_targets}
                        RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR \"Building what the install needs failed\")
        endif()
        break()
    endif()
endforeach()
")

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
    "Changes the facilities, names, stores and staff of the eight bases, the
aquanauts' names, ranks, armour, wounds and stats, the fuel, damage and
ammo of the X-COM subs, the money, the save name
and the sixteen countries' status and funding of a saved game, and unlocks
the UFOPedia, production and facilities. It writes back only the bytes that
were changed, with backups of the files as they were loaded. The user's
guide is in /usr/share/doc/kelpmark-edit.")
# The Qt libraries the program links, with their versions, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/cmake/PackageChecks.cmake)
include(CPack)

if(KELPMARK_TESTS AND UNIX AND NOT APPLE)
    add_test(NAME InstallLayout
             COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                     -DPREFIX=${CMAKE_BINARY_DIR}/install-layout-test
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/InstallLayout.cmake)
    # It makes the build rebuild an icon; nothing else installs meanwhile.
    set_tests_properties(InstallLayout PROPERTIES RESOURCE_LOCK kelpmark_build_tree)
endif()
