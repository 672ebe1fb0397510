# CPack reads the names of the files it packs in the locale's character set;
# in the C locale a path with a letter beyond ASCII cannot be read ("Can't
# lstat"). Unless the locale is UTF-8 already, pack in C.UTF-8.
set(kelpmark_ctype "$ENV{LC_ALL}")
if(kelpmark_ctype STREQUAL "")
    set(kelpmark_ctype "$ENV{LC_CTYPE}")
endif()
if(kelpmark_ctype STREQUAL "")
    set(kelpmark_ctype "$ENV{LANG}")
endif()
if(NOT kelpmark_ctype MATCHES "[Uu][Tt][Ff]-?8")
    set(ENV{LC_ALL} C.UTF-8)
endif()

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
