# SPDX-License-Identifier: MIT
# The release date in the RFC 2822 form that Debian's changelog asks for.

# unmei_rfc2822_date(ISO_DATE OUT_VAR): sets OUT_VAR to ISO_DATE (YYYY-MM-DD) at midnight UTC in
# RFC 2822 form, "2026-12-22" giving "Tue, 22 Dec 2026 00:00:00 +0000". Any other form of
# ISO_DATE is a fatal error.
function(unmei_rfc2822_date iso_date out_var)
    if(NOT iso_date MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
        message(FATAL_ERROR "release date \"${iso_date}\" is not of the form YYYY-MM-DD")
    endif()
    set(year_text "${CMAKE_MATCH_1}")
    set(day "${CMAKE_MATCH_3}")
    math(EXPR year "${CMAKE_MATCH_1}")
    math(EXPR month "${CMAKE_MATCH_2}")
    math(EXPR day_number "${day}")
    if(month LESS 1 OR month GREATER 12 OR day_number LESS 1 OR day_number GREATER 31)
        message(FATAL_ERROR "release date \"${iso_date}\" has no such month or day")
    endif()
    # The weekday by Sakamoto's method: month offsets, with January and February counted as
    # months of the year before.
    set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR index "${month} - 1")
    list(GET offsets ${index} offset)
    if(month LESS 3)
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR weekday
        "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day_number}) % 7")
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET weekdays ${weekday} weekday_name)
    list(GET months ${index} month_name)
    set(${out_var} "${weekday_name}, ${day} ${month_name} ${year_text} 00:00:00 +0000"
        PARENT_SCOPE)
endfunction()
