# Read by cpack while it packs. Unless the builder chose a time, every time stamp in the
# packages is that of the latest entry of packaging/changelog, as the build read it: two
# builds of one source, from a git clone or a release tarball, give the same bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_KALMIRO_CHANGELOG_SECONDS}")
endif()

# rpmbuild cannot work in a directory whose path has a space. From such a build directory the
# .rpm is made in a directory of its own under /tmp and then copied to where it was asked for;
# nothing of where it was made ends up in the package. CPackPostBuild.cmake removes that
# directory once cpack is done with it.
if(CPACK_GENERATOR STREQUAL "RPM" AND CPACK_PACKAGE_DIRECTORY MATCHES " ")
    set(CPACK_OUTPUT_FILE_PREFIX "${CPACK_PACKAGE_DIRECTORY}")
    execute_process(COMMAND mktemp -d /tmp/kalmiro-rpm.XXXXXXXX
                    OUTPUT_VARIABLE CPACK_PACKAGE_DIRECTORY OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    set(CPACK_KALMIRO_MADE_IN "${CPACK_PACKAGE_DIRECTORY}")
endif()
