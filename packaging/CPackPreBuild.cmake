# Run by cpack on the installed files before it packs them.

# Lintian's override is for the .deb alone: a plain install and the .rpm leave it out.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(overrides "${CPACK_TEMPORARY_DIRECTORY}/usr/share/lintian/overrides")
    file(MAKE_DIRECTORY "${overrides}")
    file(COPY_FILE "${CPACK_KALMIRO_SOURCE_DIR}/packaging/lintian-overrides" "${overrides}/kalmiro")
endif()

# The modes of a distribution's packages, whatever the builder's umask, as reproducible
# builds normalise them: no one but the owner may write, and everyone may read, and run what
# install() made a program, wherever it put it.
execute_process(COMMAND chmod -R u+w,go-w,a+rX "${CPACK_TEMPORARY_DIRECTORY}"
                COMMAND_ERROR_IS_FATAL ANY)
