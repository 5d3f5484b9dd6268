# SPDX-License-Identifier: MIT
# The Debian package, built by CPack (tools/package). Library dependencies come from
# dpkg-shlibdeps; the rest are what a Japanese-only Qt program needs around it.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "unmei")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "${UNMEI_DEVELOPER_NAME}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Pythagorean numerology fortune teller (Japanese)")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Unmei Teiri (運命定理) reads a fortune from a birth date. It adds up the"
    "digits of the typed date, reduces the total to a destiny number from 1 to 9,"
    "11 or 22, and shows the guardian star of that number with a reading in seven"
    "sections. The report can be copied to the clipboard as plain text."
    ""
    "The program is a small Qt desktop application for Japanese-speaking users;"
    "all its texts are in Japanese. Japanese text can be typed through the"
    "desktop's input method (ibus, or fcitx5 with its Qt 6 front end).")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(UNMEI_PACKAGE_MAINTAINER "Unmei developers <unmei@example.org>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${UNMEI_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-japanese-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fcitx5-frontend-qt6")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The changelog a native Debian package carries; its date is the release date at midnight UTC.
include(release_date.cmake)
unmei_rfc2822_date("${UNMEI_RELEASE_DATE}" UNMEI_RELEASE_DATE_RFC2822)
configure_file(linux/debian-changelog.in "${CMAKE_CURRENT_BINARY_DIR}/changelog" @ONLY)
unmei_gzip("${CMAKE_CURRENT_BINARY_DIR}/changelog" "${CMAKE_CURRENT_BINARY_DIR}/changelog.gz")
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/changelog.gz" DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The copyright file in Debian's machine-readable format, its holder and text taken from LICENSE.
# MIT is called Expat there.
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" license)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/LICENSE")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" copyright_line "${license}")
set(UNMEI_COPYRIGHT "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]+\n\n" "" UNMEI_LICENSE_TEXT "${license}")
string(STRIP "${UNMEI_LICENSE_TEXT}" UNMEI_LICENSE_TEXT)
string(REPLACE "\n\n" "\n.\n" UNMEI_LICENSE_TEXT "${UNMEI_LICENSE_TEXT}")
string(REPLACE "\n" "\n " UNMEI_LICENSE_TEXT "${UNMEI_LICENSE_TEXT}")
configure_file(linux/debian-copyright.in "${CMAKE_CURRENT_BINARY_DIR}/copyright" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/copyright" DESTINATION ${CMAKE_INSTALL_DOCDIR})
include(CPack)
