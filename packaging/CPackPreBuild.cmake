# Run by cpack on the installed files before it packs them.

# The .rpm's own file, which a plain install leaves out: the licence's text where Fedora and
# openSUSE keep licences, which the .rpm marks %license (the .deb's copyright file holds the
# same text).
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
