# Run by cpack on the installed files before it packs them.

# The .rpm's own file, which a plain install leaves out: the licence's text where Fedora and
# openSUSE keep licences, which the .rpm marks as its licence (the .deb's copyright file holds
# the same text).
if(CPACK_GENERATOR STREQUAL "RPM")
    set(licenses "${CPACK_TEMPORARY_DIRECTORY}/usr/share/licenses/kalmiro")
    file(MAKE_DIRECTORY "${licenses}")
    file(COPY_FILE "${CPACK_KALMIRO_SOURCE_DIR}/LICENSE" "${licenses}/LICENSE")
endif()

# The modes of a distribution's packages, whatever the builder's umask, as reproducible
# builds normalise them: no one but the owner may write, and everyone may read, and run what
# install() made a program, wherever it put it.
execute_process(COMMAND chmod -R u+w,go-w,a+rX "${CPACK_TEMPORARY_DIRECTORY}"
                COMMAND_ERROR_IS_FATAL ANY)

# Every file's time is that of SOURCE_DATE_EPOCH, which CPackProjectConfig.cmake sets, as the
# .deb's are: rpmbuild only lowers a later time to it, so a file built before that time,
# as a build before the changelog's date makes it, would keep its own.
execute_process(COMMAND find "${CPACK_TEMPORARY_DIRECTORY}" -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
                COMMAND_ERROR_IS_FATAL ANY)
