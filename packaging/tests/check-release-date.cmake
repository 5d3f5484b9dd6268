# SPDX-License-Identifier: MIT
# Checks the RFC 2822 form of release dates against dates that `date -R` gives, across the turns
# the weekday arithmetic must get right. Run with cmake -P; a wrong date fails it.
include("${CMAKE_CURRENT_LIST_DIR}/../release_date.cmake")

set(cases
    "2026-12-22|Tue, 22 Dec 2026 00:00:00 +0000"
    "2025-01-01|Wed, 01 Jan 2025 00:00:00 +0000"
    "2023-02-28|Tue, 28 Feb 2023 00:00:00 +0000"
    "2024-02-29|Thu, 29 Feb 2024 00:00:00 +0000"
    "2000-03-01|Wed, 01 Mar 2000 00:00:00 +0000"
    "2100-03-01|Mon, 01 Mar 2100 00:00:00 +0000"
    "1999-12-31|Fri, 31 Dec 1999 00:00:00 +0000")
set(failures 0)
foreach(entry IN LISTS cases)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 iso)
    list(GET entry 1 expected)
    unmei_rfc2822_date("${iso}" actual)
    if(NOT actual STREQUAL expected)
        message(SEND_ERROR "${iso} gave \"${actual}\", expected \"${expected}\"")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} release dates came out wrong")
endif()
