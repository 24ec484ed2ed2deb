# The RPM package's %changelog, written from the Debian-format changelog so that both
# packages tell the same history from one file.
#
#   kalmiro_rpm_changelog(<debian changelog> <output file> <rpm release>)
function(kalmiro_rpm_changelog debian_changelog output release)
    file(STRINGS "${debian_changelog}" lines)
    set(rpm_changelog "")
    set(entry "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^[a-z0-9.+-]+ \\(([^)]+)\\)")
            set(version "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^  \\* (.*)$")
            string(APPEND entry "- ${CMAKE_MATCH_1}\n")
        elseif(line MATCHES "^    (.*)$")
            string(APPEND entry "  ${CMAKE_MATCH_1}\n")
        elseif(line MATCHES "^ -- (.+)  ([A-Z][a-z][a-z]), ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
            # Debian writes "Tue, 15 Dec 2026 ..." where RPM wants "Tue Dec 15 2026".
            set(heading "* ${CMAKE_MATCH_2} ${CMAKE_MATCH_4} ${CMAKE_MATCH_3} ${CMAKE_MATCH_5}")
            string(APPEND rpm_changelog
                   "${heading} ${CMAKE_MATCH_1} - ${version}-${release}\n${entry}\n")
            set(entry "")
        endif()
    endforeach()
    string(STRIP "${rpm_changelog}" rpm_changelog)
    file(WRITE "${output}" "${rpm_changelog}\n")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${debian_changelog}")
endfunction()
