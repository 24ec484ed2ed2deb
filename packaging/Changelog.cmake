# What the build takes from packaging/changelog, the one history of the project, read here
# alone: the RPM package's %changelog, written from the Debian-format entries so that both
# packages tell the same history; the date of the latest entry, which the manual pages carry;
# and its time in seconds since the epoch, which every time stamp in the packages takes.
#
#   kalmiro_changelog(<debian changelog> <rpm changelog to write> <rpm release> <date variable>
#                     <seconds variable>)
function(kalmiro_changelog debian_changelog output release date_variable seconds_variable)
    file(STRINGS "${debian_changelog}" lines ENCODING UTF-8)
    set(rpm_changelog "")
    set(entry "")
    set(latest "")
    set(latest_date "")
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    foreach(line IN LISTS lines)
        if(line MATCHES "^[a-z0-9.+-]+ \\(([^)]+)\\)")
            set(version "${CMAKE_MATCH_1}")
            if(latest STREQUAL "")
                set(latest "${version}")
            endif()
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
                set(year ${CMAKE_MATCH_5})
                set(time "${CMAKE_MATCH_6}")
                set(zone "${CMAKE_MATCH_7}")
                set(day ${CMAKE_MATCH_3})
                list(FIND months ${CMAKE_MATCH_4} month)
                math(EXPR month "${month} + 1")
                if(month EQUAL 0 OR NOT time MATCHES "^([0-9][0-9]):([0-9][0-9]):([0-9][0-9])$")
                    message(FATAL_ERROR "${debian_changelog}: \"${line}\" gives no date and time")
                endif()
                set(clock ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3})
                if(NOT zone MATCHES "^([+-])([0-9][0-9])([0-9][0-9])$")
                    message(FATAL_ERROR "${debian_changelog}: \"${zone}\" is no offset from UTC")
                endif()
                kalmiro_epoch_seconds(latest_seconds ${year} ${month} ${day} ${clock}
                                      "${CMAKE_MATCH_1}" ${CMAKE_MATCH_2} ${CMAKE_MATCH_3})
                # Two digits each, whether the changelog writes "5" or "05".
                foreach(part IN ITEMS month day)
                    if(${part} MATCHES "^[0-9]$")
                        set(${part} 0${${part}})
                    endif()
                endforeach()
                set(latest_date "${year}-${month}-${day}")
            endif()
        endif()
    endforeach()
    if(NOT latest STREQUAL PROJECT_VERSION)
        message(FATAL_ERROR "${debian_changelog}: the latest entry is for ${latest}, "
                            "not for this version, ${PROJECT_VERSION}")
    endif()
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

# The seconds since 1970-01-01 00:00:00 UTC of a civil date and time given with its offset
# from UTC, for any date of the Gregorian calendar from the year 1 on: days are counted from
# 1 March of year 0, so that the leap day ends each counted year.
#
#   kalmiro_epoch_seconds(<variable> YEAR MONTH DAY HOUR MINUTE SECOND SIGN OFFSET_HOURS
#                         OFFSET_MINUTES)
function(kalmiro_epoch_seconds variable year month day hour minute second sign zone_hours
         zone_minutes)
    # Leading zeros would read as octal.
    foreach(part IN ITEMS month day hour minute second zone_hours zone_minutes)
        string(REGEX REPLACE "^0+([0-9])" "\\1" ${part} "${${part}}")
    endforeach()
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
        math(EXPR month "${month} + 9")
    else()
        math(EXPR month "${month} - 3")
    endif()
    math(EXPR days "${year} * 365 + ${year} / 4 - ${year} / 100 + ${year} / 400
                    + (153 * ${month} + 2) / 5 + ${day} - 1 - 719468")
    math(EXPR seconds "${days} * 86400 + ${hour} * 3600 + ${minute} * 60 + ${second}
                       ${sign} -1 * (${zone_hours} * 3600 + ${zone_minutes} * 60)")
    set(${variable} ${seconds} PARENT_SCOPE)
endfunction()
