# Run by cpack on the packages it made. CPack gives the members of a .deb's ar archive the
# modes of the files it wrote them from, which follow the builder's umask; dpkg-deb writes
# 0644 whatever the umask, and so does this, in place, in each member's header.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    file(SIZE "${package}" package_size)
    set(wanted_mode "100644  ")
    file(WRITE "${CPACK_TOPLEVEL_DIRECTORY}/ar-member-mode" "${wanted_mode}")
    # After the archive's 8-byte magic, each member is a 60-byte header and its data, padded
    # to an even length; the header holds the mode at byte 40, 8 characters of octal.
    set(header 8)
    while(header LESS package_size)
        file(READ "${package}" fields OFFSET ${header} LIMIT 60)
        string(SUBSTRING "${fields}" 40 8 mode)
        string(SUBSTRING "${fields}" 48 10 size)
        string(STRIP "${size}" size)
        if(NOT mode STREQUAL wanted_mode)
            math(EXPR mode_at "${header} + 40")
            execute_process(
                COMMAND dd "of=${package}" bs=1 seek=${mode_at} count=8 conv=notrunc status=none
                INPUT_FILE "${CPACK_TOPLEVEL_DIRECTORY}/ar-member-mode"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()
        math(EXPR header "${header} + 60 + ${size} + ${size} % 2")
    endwhile()
endforeach()

# The directory that a .rpm was made in, away from a build directory whose path has a space
# (CPackProjectConfig.cmake), is removed as soon as cpack, which copies the .rpm out of it
# after this script, has exited.
if(DEFINED CPACK_KALMIRO_MADE_IN)
    execute_process(
        COMMAND sh -c "(while kill -0 $PPID 2>/dev/null; do sleep 0.1; done; rm -rf \"$0\") \
                       </dev/null >/dev/null 2>&1 &" "${CPACK_KALMIRO_MADE_IN}"
        COMMAND_ERROR_IS_FATAL ANY)
endif()
