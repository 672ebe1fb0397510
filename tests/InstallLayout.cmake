# Installs the build into an empty folder and checks that exactly the program,
# its menu entry, its icons, its manual page, its metainfo, its licence and
# changelog, and the user's guide with its screenshots land there (no test, no tool), each icon PNG as large as the folder
# it stands in says. One icon is removed from the build first, as a build of
# some targets alone lacks them: the install makes it.
# Run as: cmake -DBUILD_DIR=... -DPREFIX=... -P InstallLayout.cmake
file(REMOVE_RECURSE ${PREFIX})
file(REMOVE ${BUILD_DIR}/icons/48x48/kelpmark-edit.png)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(sizes 16 22 24 32 48 64 128 256)
set(expected bin/kelpmark-edit share/applications/kelpmark-edit.desktop
             share/icons/hicolor/scalable/apps/kelpmark-edit.svg
             share/man/man1/kelpmark-edit.1.gz share/metainfo/org.example.KelpmarkEdit.metainfo.xml
             share/doc/kelpmark-edit/copyright share/doc/kelpmark-edit/changelog.gz
             share/doc/kelpmark-edit/USERGUIDE.md)
foreach(image IN ITEMS aquanauts diplomacy main-window slot-choice stores subs)
    list(APPEND expected share/doc/kelpmark-edit/images/${image}.png)
endforeach()
foreach(size IN LISTS sizes)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/kelpmark-edit.png)
endforeach()
list(SORT expected)

file(GLOB_RECURSE installed RELATIVE ${PREFIX} LIST_DIRECTORIES false ${PREFIX}/*)
list(SORT installed)
if(NOT installed STREQUAL expected)
    message(FATAL_ERROR "installed files:\n  ${installed}\nexpected:\n  ${expected}")
endif()

# A PNG's width and height are the big-endian words at bytes 16 and 20.
foreach(size IN LISTS sizes)
    set(png ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/kelpmark-edit.png)
    file(READ ${png} signature LIMIT 8 HEX)
    file(READ ${png} widthHex OFFSET 16 LIMIT 4 HEX)
    file(READ ${png} heightHex OFFSET 20 LIMIT 4 HEX)
    math(EXPR width "0x${widthHex}")
    math(EXPR height "0x${heightHex}")
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
        message(FATAL_ERROR "${png} is not a ${size}x${size} PNG but ${width}x${height}")
    endif()
endforeach()

file(REMOVE_RECURSE ${PREFIX})
