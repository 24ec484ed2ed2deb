# What kalmiro installs beside the program, and how the packages are made; included by the
# top CMakeLists.txt once the program's own install is set.

# A stripped install (as the packages make) also drops the compiler's notes, as Debian's own
# packages do. The directory may be given relative to the prefix or whole.
install(CODE "set(objcopy \"${CMAKE_OBJCOPY}\")
              set(kalmiro_bindir \"${CMAKE_INSTALL_BINDIR}\")")
install(CODE [[
    if(CMAKE_INSTALL_DO_STRIP)
        cmake_path(ABSOLUTE_PATH kalmiro_bindir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}")
        execute_process(
            COMMAND "${objcopy}" --remove-section=.comment --remove-section=.note
                    "$ENV{DESTDIR}${kalmiro_bindir}/kalmiro"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
]])

# The manual pages, English and Polish, dated by the latest entry of the changelog, and the
# changelog are installed compressed, as distributions ship them; without its name and time in
# the header, each archive is the same on every build.
include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)
set(CPACK_RPM_PACKAGE_RELEASE 1)
kalmiro_changelog(${PROJECT_SOURCE_DIR}/packaging/changelog ${PROJECT_BINARY_DIR}/rpm-changelog
                  ${CPACK_RPM_PACKAGE_RELEASE} KALMIRO_CHANGELOG_DATE KALMIRO_CHANGELOG_SECONDS)
find_program(GZIP_PROGRAM gzip REQUIRED)
# Each page is installed as it is written, with only its version and date filled in.
configure_file(${PROJECT_SOURCE_DIR}/man/kalmiro.1.in ${PROJECT_BINARY_DIR}/man/kalmiro.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/man/pl/kalmiro.1.in ${PROJECT_BINARY_DIR}/man/pl/kalmiro.1
               @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog changelog COPYONLY)

# The licence is written once, in LICENSE: the .deb's copyright file takes its holder and its
# text from there, in the form of Debian's machine-readable copyright format (each line
# indented by a space, an empty line written as a full stop).
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
if(NOT licence MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n")
    message(FATAL_ERROR "LICENSE has no line \"Copyright (c) YEAR HOLDER\" followed by an empty line")
endif()
set(KALMIRO_COPYRIGHT "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^.*\nCopyright \\(c\\) [^\n]+\n\n" "" KALMIRO_LICENCE "${licence}")
string(STRIP "${KALMIRO_LICENCE}" KALMIRO_LICENCE)
string(REPLACE "\n\n" "\n.\n" KALMIRO_LICENCE "${KALMIRO_LICENCE}")
string(REPLACE "\n" "\n " KALMIRO_LICENCE " ${KALMIRO_LICENCE}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in copyright @ONLY)
set(kalmiro_docs "")
foreach(doc IN ITEMS man/kalmiro.1 man/pl/kalmiro.1 changelog)
    set(compressed ${PROJECT_BINARY_DIR}/${doc}.gz)
    add_custom_command(
        OUTPUT ${compressed}
        COMMAND ${GZIP_PROGRAM} -9n -c ${PROJECT_BINARY_DIR}/${doc} > ${compressed}
        DEPENDS ${PROJECT_BINARY_DIR}/${doc}
        VERBATIM)
    list(APPEND kalmiro_docs ${compressed})
endforeach()
add_custom_target(kalmiro_docs ALL DEPENDS ${kalmiro_docs})
# man picks the page by the reader's locale: English by default, Polish in a Polish one.
install(FILES ${PROJECT_BINARY_DIR}/man/kalmiro.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/man/pl/kalmiro.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/pl/man1)
install(FILES ${PROJECT_BINARY_DIR}/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME kalmiro)
set(CPACK_PACKAGE_VENDOR "kalmiro developers")
set(CPACK_PACKAGE_CONTACT "kalmiro developers <kalmiro@example.org>")
# rpmlint checks the description's spelling against an American dictionary: the text keeps
# to words that both spellings share.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "kalmiro shows four sample cars with their verdicts, then asks the user to\n"
    "describe their own car, with its fuel consumption in town and above\n"
    "140 km/h, and rates it against two fixed thresholds. Its prompts and\n"
    "messages are in Polish; only the system's error message, which follows\n"
    "its own message when a read or write fails, is in English. The answers\n"
    "can be supplied on standard input by a script.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_RELOCATABLE OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/CPackProjectConfig.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/CPackPreBuild.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/CPackPostBuild.cmake)
set(CPACK_KALMIRO_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_KALMIRO_CHANGELOG_SECONDS ${KALMIRO_CHANGELOG_SECONDS})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_GROUP "Applications/Productivity")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
# The .deb has no build-id links, and the RPM holds the same files. Its time stamps, like
# the .deb's, are those of the latest changelog entry, and it names no build machine. CPack
# has stripped the program and compressed the pages already: rpmbuild's own passes over the
# installed files would only write them again, with the time of the build.
string(CONCAT CPACK_RPM_SPEC_MORE_DEFINE
    "%define packager ${CPACK_PACKAGE_CONTACT}\n"
    "%define __os_install_post %{nil}\n"
    "%define _buildhost reproducible\n"
    "%define _build_id_links none\n"
    "%define use_source_date_epoch_as_buildtime 1\n"
    "%define clamp_mtime_to_source_date_epoch 1")
set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_BINARY_DIR}/rpm-changelog)
# The system owns these directories; the package owns only its own.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/share/man /usr/share/man/man1 /usr/share/man/pl /usr/share/man/pl/man1
    /usr/share/licenses)
set(CPACK_RPM_USER_FILELIST
    "%license /usr/share/licenses/kalmiro/LICENSE"
    "%doc /usr/share/doc/kalmiro/copyright"
    "%doc /usr/share/doc/kalmiro/changelog.gz")

include(CPack)
