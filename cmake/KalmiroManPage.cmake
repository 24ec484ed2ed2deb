# The manual pages as they are installed: each page's source, written as plain roff, with the
# version and date filled in and the spaces and hyphens that must not break a line tied by
# rule, so that no one places those escapes by hand:
# - a one-letter word is tied to the word after it (a, i, o, u, w, z in either case), in the
#   whole of a Polish page (.hla pl) and inside the Polish texts that another page quotes
#   (between \(lq and \(rq);
# - a word with a hyphen inside it, such as one-line or UTF-8, is never broken at the hyphen;
# - a number is tied to the word before it (Debian 13, version 0.56) and to the word after it
#   when that is its unit (100 km, 256 bytes, l/100 km);
# - a word that starts with a dash or a minus (\(en, \-3) is tied to the word before it, and a
#   short abbreviation (zob., np.) to the word after it;
# - a name of two words, one of them in capitals (GNOME Terminal, Terminalu GNOME), a heading
#   of the page where the text names it, a short quoted text (at most 40 characters, as a font
#   macro's quoted argument or between \(lq and \(rq) and a part in square brackets are kept
#   on one line; a line may break before a bracket that follows a closing quotation mark, as
#   the optional end of a quoted message does.
# A tie at the end of a source line joins the line to the next one. Comments, the first
# section (NAME, which mandb reads as it is written), requests other than the font macros,
# and examples (.EX to .EE) are left as they are.
#
#   kalmiro_man_page(<source> <output>)
include_guard(GLOBAL)

set(kalmiro_letter "[A-Za-ząćęłńóśźżĄĆĘŁŃÓŚŹŻ]")

# The length in characters of a UTF-8 text that is ASCII but for Polish letters.
function(kalmiro_characters variable text)
    string(LENGTH "${text}" bytes)
    string(REGEX MATCHALL "ą|ć|ę|ł|ń|ó|ś|ź|ż|Ą|Ć|Ę|Ł|Ń|Ó|Ś|Ź|Ż" polish "${text}")
    list(LENGTH polish letters)
    math(EXPR characters "${bytes} - ${letters}")
    set(${variable} ${characters} PARENT_SCOPE)
endfunction()

# Ties every space of a text that shows at most 40 characters.
function(kalmiro_tie_short variable text)
    string(REGEX REPLACE "\\\\f[BIRP]|\\\\[%&]" "" shown "${text}")
    string(REGEX REPLACE "\\\\\\(..|\\\\." "x" shown "${shown}")
    kalmiro_characters(length "${shown}")
    if(length LESS_EQUAL 40)
        string(REPLACE " " "\\ " text "${text}")
    endif()
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# Ties each one-letter word of a text to the word after it.
function(kalmiro_tie_letters variable text)
    set(before "")
    while(NOT before STREQUAL text)
        set(before "${text}")
        string(REGEX REPLACE "(^|[ (\"]|„|\\\\~|\\\\\\(lq)([aiouwzAIOUWZ]) " "\\1\\2\\\\~" text
                             "${text}")
    endwhile()
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# The rules that need no knowledge of the page, applied to running text: compounds, numbers
# and names. Quoted arguments are given one at a time, never the spaces between arguments.
function(kalmiro_tie_words variable text)
    string(REGEX REPLACE "(^|[ \"~])((\\\\f[BIRP])?)([^ \"\\\\]*[A-Za-z0-9]-[A-Za-z0-9])"
                         "\\1\\\\%\\2\\4" text "${text}")
    string(REGEX REPLACE " ((\\\\f[BIRP])?\\\\(-|\\(en|\\(em))" "\\\\~\\1" text "${text}")
    string(REGEX REPLACE "(${kalmiro_letter}) ((\\\\f[BIRP])?[0-9])" "\\1\\\\~\\2" text "${text}")
    string(REGEX REPLACE "(^|[ (\"~]|\\\\f[BIRP])([0-9][0-9.,]*[0-9]|[0-9]|[^ ]*/[0-9]+) ([a-zA-Z])"
                         "\\1\\2\\\\~\\3" text "${text}")
    string(REGEX REPLACE "(^|[ (])([a-z][a-z]?[a-z]?[a-z]?\\.) ([a-z])" "\\1\\2\\\\~\\3" text
                         "${text}")
    string(REGEX REPLACE "([A-Z][a-z][a-z][a-z]+) ([A-Z][A-Z]+)" "\\1\\\\~\\2" text "${text}")
    string(REGEX REPLACE "([A-Z][A-Z]+) ([A-Z][a-z]+)" "\\1\\\\~\\2" text "${text}")
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# Applies a rule function to each part of a line between an opening mark and the closing
# mark after it: kalmiro_in_parts(<variable> <rule> <opening> <closing> <line>)
function(kalmiro_in_parts variable rule opening closing line)
    set(done "")
    string(LENGTH "${opening}" opening_length)
    while(TRUE)
        string(FIND "${line}" "${opening}" start)
        if(start EQUAL -1)
            break()
        endif()
        math(EXPR start "${start} + ${opening_length}")
        string(SUBSTRING "${line}" ${start} -1 tail)
        string(FIND "${tail}" "${closing}" end)
        if(end EQUAL -1)
            break()
        endif()
        string(SUBSTRING "${line}" 0 ${start} head)
        string(SUBSTRING "${tail}" 0 ${end} part)
        cmake_language(CALL ${rule} part "${part}")
        string(APPEND done "${head}${part}")
        string(SUBSTRING "${tail}" ${end} -1 line)
    endwhile()
    set(${variable} "${done}${line}" PARENT_SCOPE)
endfunction()

function(kalmiro_in_quotations variable rule line)
    kalmiro_in_parts(line ${rule} "\\(lq" "\\(rq" "${line}")
    set(${variable} "${line}" PARENT_SCOPE)
endfunction()

# Ties every space of a text.
function(kalmiro_tie_all variable text)
    string(REPLACE " " "\\~" text "${text}")
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# Keeps each part of a line in square brackets on one line, and lets the line break before a
# bracket that follows a closing quotation mark, the optional end of a quoted message.
function(kalmiro_in_brackets variable line)
    kalmiro_in_parts(line kalmiro_tie_all "[" "]" "${line}")
    string(REGEX REPLACE "(\\\\\\(rq|”)\\[" "\\1\\\\:[" line "${line}")
    set(${variable} "${line}" PARENT_SCOPE)
endfunction()

# Applies the rules to each quoted argument of a font macro line.
function(kalmiro_font_macro variable line polish)
    set(done "")
    while(line MATCHES "^([^\"]*)\"([^\"]*)\"(.*)$")
        set(argument "${CMAKE_MATCH_2}")
        set(after "${CMAKE_MATCH_3}")
        string(APPEND done "${CMAKE_MATCH_1}")
        if(polish)
            kalmiro_tie_letters(argument "${argument}")
        endif()
        kalmiro_tie_words(argument "${argument}")
        kalmiro_tie_short(argument "${argument}")
        string(APPEND done "\"${argument}\"")
        set(line "${after}")
    endwhile()
    string(APPEND done "${line}")
    # Unquoted arguments are single words: only a compound needs its mark.
    kalmiro_compound_arguments(done "${done}")
    if(NOT polish)
        kalmiro_in_quotations(done kalmiro_tie_letters "${done}")
    endif()
    set(${variable} "${done}" PARENT_SCOPE)
endfunction()

# Marks each unquoted argument of a macro line that is a compound.
function(kalmiro_compound_arguments variable line)
    string(REGEX REPLACE "^(\\.[A-Z]+( [^\"]*)?) ([A-Za-z0-9][A-Za-z0-9]*-[A-Za-z0-9][^ ]*)"
                         "\\1 \\\\%\\3" line "${line}")
    set(${variable} "${line}" PARENT_SCOPE)
endfunction()

# Applies the rules to a line of running text.
function(kalmiro_text_line variable line polish)
    if(polish)
        kalmiro_tie_letters(line "${line}")
    else()
        kalmiro_in_quotations(line kalmiro_tie_letters "${line}")
    endif()
    kalmiro_tie_words(line "${line}")
    kalmiro_in_quotations(line kalmiro_tie_short "${line}")
    kalmiro_in_brackets(line "${line}")
    set(${variable} "${line}" PARENT_SCOPE)
endfunction()

# Whether the end of one line and the start of the next, given as the words they hold there,
# must stay together: whether the rules for running text tie the space between them.
function(kalmiro_tied variable last first polish)
    kalmiro_text_line(pair "${last} ${first}" ${polish})
    if(pair MATCHES " ")
        set(${variable} FALSE PARENT_SCOPE)
    else()
        set(${variable} TRUE PARENT_SCOPE)
    endif()
endfunction()

function(kalmiro_man_page source output)
    file(READ "${source}" page)
    string(CONFIGURE "${page}" page @ONLY)
    set(polish FALSE)
    if(page MATCHES "\n\\.hla pl\n")
        set(polish TRUE)
    endif()

    # The lines, one variable each: the page holds semicolons and brackets, which a list
    # would not keep.
    set(count 0)
    set(headings "")
    while(NOT page STREQUAL "")
        string(FIND "${page}" "\n" end)
        if(end EQUAL -1)
            set(line_${count} "${page}")
            set(page "")
        else()
            string(SUBSTRING "${page}" 0 ${end} line_${count})
            math(EXPR next "${end} + 1")
            string(SUBSTRING "${page}" ${next} -1 page)
        endif()
        if(line_${count} MATCHES "^\\.SH \"(.+ .+)\"$")
            list(APPEND headings "${CMAKE_MATCH_1}")
        endif()
        math(EXPR count "${count} + 1")
    endwhile()

    set(example FALSE)
    set(section 0)
    set(set_page "")
    set(pending "")
    foreach(i RANGE ${count})
        if(i EQUAL count)
            break()
        endif()
        set(line "${line_${i}}")
        set(kind request)
        if(line MATCHES "^\\.EX")
            set(example TRUE)
        elseif(line MATCHES "^\\.EE")
            set(example FALSE)
        elseif(example)
            set(kind example)
        elseif(line MATCHES "^\\.SH")
            math(EXPR section "${section} + 1")
        elseif(section EQUAL 1)
            # The first section, NAME, is read by mandb and whatis as it is written.
            set(kind name)
        elseif(line MATCHES "^\\.(B|I|BR|RB|IR|RI|BI|IB)( |$)")
            set(kind font)
            kalmiro_font_macro(line "${line}" ${polish})
        elseif(NOT line MATCHES "^[.']")
            set(kind text)
            kalmiro_text_line(line "${line}" ${polish})
        endif()
        if(kind STREQUAL "text" OR kind STREQUAL "font")
            foreach(heading IN LISTS headings)
                kalmiro_tie_all(tied "${heading}")
                string(REPLACE "${heading}" "${tied}" line "${line}")
            endforeach()
        endif()

        # A line of text whose last word must stay with the first word of the next line of
        # text, or of the next font macro's first argument, is joined to it.
        if(NOT pending STREQUAL "")
            if(kind STREQUAL "text")
                set(line "${pending}\\~${line}")
            else()
                string(APPEND set_page "${pending}\\~\\c\n")
            endif()
            set(pending "")
        endif()
        if(kind STREQUAL "text")
            math(EXPR next "${i} + 1")
            set(following "")
            if(next LESS count)
                set(following "${line_${next}}")
            endif()
            string(REGEX MATCH "[^ ]+$" last "${line}")
            set(first "")
            if(following MATCHES "^\\.(B|I|BR|RB|IR|RI|BI|IB) \"?([^ \"]+)")
                set(first "${CMAKE_MATCH_2}")
            elseif(NOT following MATCHES "^[.']" AND following MATCHES "^([^ ]+)")
                set(first "${CMAKE_MATCH_1}")
            endif()
            kalmiro_tied(tied "${last}" "${first}" ${polish})
            if(tied AND NOT first STREQUAL "")
                set(pending "${line}")
                continue()
            endif()
        endif()
        string(APPEND set_page "${line}\n")
    endforeach()

    set(written "")
    if(EXISTS "${output}")
        file(READ "${output}" written)
    endif()
    if(NOT written STREQUAL set_page)
        file(WRITE "${output}" "${set_page}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
endfunction()
