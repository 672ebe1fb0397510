# The version that --version shows and the package carries is the project's;
# the newest release of the metainfo, the manual page's header and the newest
# entry of the package's changelog must name the same. (The About box keeps
# the game editor's own "Version 1.00".)
# Run as: cmake -DVERSION=... -DSOURCE_DIR=... -P VersionsAgree.cmake
file(READ ${SOURCE_DIR}/data/org.example.KelpmarkEdit.metainfo.xml metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" found "${metainfo}")
set(metainfo_version "${CMAKE_MATCH_1}")
file(STRINGS ${SOURCE_DIR}/data/kelpmark-edit.1 header REGEX "^\\.TH " LIMIT_COUNT 1)
string(REGEX MATCH "\"Kelpmark Edit ([^\"]*)\"" found "${header}")
set(manual_version "${CMAKE_MATCH_1}")
file(STRINGS ${SOURCE_DIR}/data/package/changelog entry LIMIT_COUNT 1)
string(REGEX MATCH "^kelpmark-edit \\(([^)]*)\\)" found "${entry}")
set(changelog_version "${CMAKE_MATCH_1}")
foreach(place IN ITEMS metainfo manual changelog)
    if(NOT "${${place}_version}" STREQUAL "${VERSION}")
        message(FATAL_ERROR "the ${place} says version '${${place}_version}', the project ${VERSION}")
    endif()
endforeach()
