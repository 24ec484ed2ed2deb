# Read by cpack while it packs. Unless the builder chose a time, every time stamp in the
# packages is that of the latest entry of packaging/changelog, as the build read it: two
# builds of one source, from a git clone or a release tarball, give the same bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_KALMIRO_CHANGELOG_SECONDS}")
endif()
