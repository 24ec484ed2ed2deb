# Read by cpack while it packs. Unless the builder chose a time, every time stamp in the
# packages is that of the latest changelog entry, read by Debian's own parser: two builds of
# one source, from a git clone or a release tarball, give the same bytes. Without a time to
# take, packing stops rather than take the build's own.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(
        COMMAND dpkg-parsechangelog -l "${CPACK_KALMIRO_SOURCE_DIR}/packaging/changelog"
                -STimestamp
        OUTPUT_VARIABLE latest_entry_time
        OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE parser_status)
    if(NOT parser_status EQUAL 0 OR NOT latest_entry_time MATCHES "^[0-9]+$")
        message(FATAL_ERROR "no time for the packages' time stamps: set SOURCE_DATE_EPOCH or "
                            "install dpkg-dev, whose dpkg-parsechangelog reads packaging/changelog")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${latest_entry_time}")
endif()
