# Read by cpack before it builds a package. Without dpkg-shlibdeps, or the
# file tool it needs, CPack would quietly build a .deb that declares no
# dependencies at all; refuse instead.
if(CPACK_GENERATOR STREQUAL "DEB")
    find_program(KELPMARK_SHLIBDEPS dpkg-shlibdeps)
    find_program(KELPMARK_FILE file)
    if(NOT KELPMARK_SHLIBDEPS OR NOT KELPMARK_FILE)
        message(FATAL_ERROR "Building the .deb needs dpkg-shlibdeps and file to find the Qt "
                            "dependencies: install them with 'scripts/install-deps dpkg-dev file'.")
    endif()
endif()
