# What the build takes from packaging/changelog, the one history of the project, read here
# alone: the version of its top entry, which is the project's; the RPM package's %changelog,
# written from the Debian-format entries so that both packages tell the same history; the
# date of the latest entry, which the manual pages carry; and its time in seconds since the
# epoch, which every time stamp in the packages takes.
include_guard(GLOBAL)

# The version of the top entry, "kalmiro (VERSION) DISTRIBUTION; urgency=...", which is the
# project's version, released or not (UNRELEASED):
#   kalmiro_changelog_version(<debian changelog> <version variable>)
function(kalmiro_changelog_version debian_changelog variable)
    file(READ "${debian_changelog}" top LIMIT 200)
    string(REGEX REPLACE "\n.*" "" top "${top}")
    if(NOT top MATCHES "^kalmiro \\(([0-9]+(\\.[0-9]+)*)\\) [A-Za-z-]+; ")
        message(FATAL_ERROR "${debian_changelog}: the top line, \"${top}\", is not of the form "
                            "\"kalmiro (1.2.3) unstable; urgency=medium\", with a version of "
                            "numbers and points, which CMake takes as the project's version")
    endif()
    set(${variable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${debian_changelog}")
endfunction()

# The .rpm's changelog, and the date and time of the top entry:
#   kalmiro_changelog(<debian changelog> <rpm changelog to write> <rpm release> <date variable>
#                     <seconds variable>)
function(kalmiro_changelog debian_changelog output release date_variable seconds_variable)
    file(STRINGS "${debian_changelog}" lines ENCODING UTF-8)
    set(rpm_changelog "")
    set(entry "")
    set(latest_date "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^[a-z0-9.+-]+ \\(([^)]+)\\)")
            set(version "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^  \\* (.*)$")
            string(APPEND entry "- ${CMAKE_MATCH_1}\n")
        elseif(line MATCHES "^    (.*)$")
            string(APPEND entry "  ${CMAKE_MATCH_1}\n")
        elseif(line MATCHES "^ -- (.+)  ([A-Z][a-z][a-z]), ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ([0-9:]+) ([+-][0-9]+)$")
            # Debian writes "Tue, 15 Dec 2026 ..." where RPM wants "Tue Dec 15 2026".
            set(heading "* ${CMAKE_MATCH_2} ${CMAKE_MATCH_4} ${CMAKE_MATCH_3} ${CMAKE_MATCH_5}")
            string(APPEND rpm_changelog
                   "${heading} ${CMAKE_MATCH_1} - ${version}-${release}\n${entry}\n")
            set(entry "")
            if(latest_date STREQUAL "")
                string(REGEX REPLACE "^.+  " "" when "${line}")
                # date(1) reads the time as Debian writes it, offset from UTC and all; the
                # pages carry its day in UTC, as SOURCE_DATE_EPOCH would give it.
                execute_process(
                    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -d "${when}" "+%s %F"
                    OUTPUT_VARIABLE read
                    OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_VARIABLE date_error
                    RESULT_VARIABLE date_status)
                if(NOT date_status EQUAL 0 OR NOT read MATCHES "^(-?[0-9]+) ([0-9-]+)$")
                    message(FATAL_ERROR "${debian_changelog}: date cannot read \"${when}\": "
                                        "${date_error}")
                endif()
                set(latest_seconds ${CMAKE_MATCH_1})
                set(latest_date ${CMAKE_MATCH_2})
            endif()
        endif()
    endforeach()
    string(STRIP "${rpm_changelog}" rpm_changelog)
    file(WRITE "${output}" "${rpm_changelog}\n")
    if(latest_date STREQUAL "")
        message(FATAL_ERROR "${debian_changelog}: the latest entry has no trailer line with its "
                            "date, such as \" -- Name <mail>  Wed, 16 Dec 2026 05:30:00 +0000\"")
    endif()
    set(${date_variable} "${latest_date}" PARENT_SCOPE)
    set(${seconds_variable} "${latest_seconds}" PARENT_SCOPE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${debian_changelog}")
endfunction()

