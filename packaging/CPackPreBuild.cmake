# Run by cpack on the installed files before it packs them.

# Lintian's override is for the .deb alone: a plain install and the .rpm leave it out.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(overrides "${CPACK_TEMPORARY_DIRECTORY}/usr/share/lintian/overrides")
    file(MAKE_DIRECTORY "${overrides}")
    file(COPY_FILE "${CPACK_KALMIRO_SOURCE_DIR}/packaging/lintian-overrides" "${overrides}/kalmiro")
endif()

# The modes of a distribution's packages, whatever the builder's umask: directories and
# programs 0755, every other file 0644.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(path IN LISTS staged)
    if(IS_DIRECTORY "${path}" OR path MATCHES "/bin/[^/]+$")
        file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
             GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    else()
        file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
endforeach()
