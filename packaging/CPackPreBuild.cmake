# Run by cpack on the installed files before it packs them.

# Each format's own files, which a plain install leaves out: lintian's override in the .deb,
# and in the .rpm the licence's text where Fedora and openSUSE keep licences, which the .rpm
# marks %license (the .deb's copyright file holds the same text).
if(CPACK_GENERATOR STREQUAL "DEB")
    set(overrides "${CPACK_TEMPORARY_DIRECTORY}/usr/share/lintian/overrides")
    file(MAKE_DIRECTORY "${overrides}")
    file(COPY_FILE "${CPACK_KALMIRO_SOURCE_DIR}/packaging/lintian-overrides" "${overrides}/kalmiro")
elseif(CPACK_GENERATOR STREQUAL "RPM")
    set(licenses "${CPACK_TEMPORARY_DIRECTORY}/usr/share/licenses/kalmiro")
    file(MAKE_DIRECTORY "${licenses}")
    file(COPY_FILE "${CPACK_KALMIRO_SOURCE_DIR}/LICENSE" "${licenses}/LICENSE")
endif()

# The modes of a distribution's packages, whatever the builder's umask, as reproducible
# builds normalise them: no one but the owner may write, and everyone may read, and run what
# install() made a program, wherever it put it.
execute_process(COMMAND chmod -R u+w,go-w,a+rX "${CPACK_TEMPORARY_DIRECTORY}"
                COMMAND_ERROR_IS_FATAL ANY)
