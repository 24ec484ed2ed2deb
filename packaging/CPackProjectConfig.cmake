# Read by cpack while it packs. Unless the builder chose a time, every time stamp in the
# packages is that of the last commit, so that two builds of one commit give the same bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(
        COMMAND git -C "${CPACK_KALMIRO_SOURCE_DIR}" log -1 --format=%ct
        OUTPUT_VARIABLE last_commit_time
        OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE git_status
        ERROR_QUIET)
    if(git_status EQUAL 0 AND last_commit_time MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} "${last_commit_time}")
    endif()
endif()
