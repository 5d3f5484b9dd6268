# SPDX-License-Identifier: MIT
# The Debian package, built by CPack (tools/package). Library dependencies come from
# dpkg-shlibdeps; the rest are what a Japanese-only Qt program needs around it.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "unmei")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")

# A package is built for the Debian release it is built on and says so in its version, as Debian
# versions one program version built for two stable releases: 1.0.0.0~deb12u1 on Debian 12,
# 1.0.0.0~deb13u1 on Debian 13, and 1.0.0.0 itself on testing and unstable, which have no
# release number. Each sorts below the next, so that upgrading Debian upgrades the package.
cmake_host_system_information(RESULT unmei_os_id QUERY DISTRIB_ID)
cmake_host_system_information(RESULT unmei_os_version QUERY DISTRIB_VERSION_ID)
cmake_host_system_information(RESULT unmei_os_codename QUERY DISTRIB_VERSION_CODENAME)
if(unmei_os_id STREQUAL "debian" AND unmei_os_version MATCHES "^[0-9]+$")
    set(UNMEI_DEBIAN_VERSION "${PROJECT_VERSION}~deb${unmei_os_version}u1")
    set(UNMEI_DEBIAN_DISTRIBUTION "${unmei_os_codename}")
    set(UNMEI_DEBIAN_RELEASE_NAME "Debian ${unmei_os_version} (${unmei_os_codename})")
else()
    set(UNMEI_DEBIAN_VERSION "${PROJECT_VERSION}")
    set(UNMEI_DEBIAN_DISTRIBUTION "unstable")
endif()
set(CPACK_DEBIAN_PACKAGE_VERSION "${UNMEI_DEBIAN_VERSION}")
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
# Qt's Wayland plugin: the window runs natively where the compositor draws the title bar (KWin),
# and through XWayland without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fcitx5-frontend-qt6, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The changelog a native Debian package carries; its dates are the release date at midnight UTC.
# A package for one release starts with the entry of that build, as Debian's do.
include(release_date.cmake)
unmei_rfc2822_date("${UNMEI_RELEASE_DATE}" UNMEI_RELEASE_DATE_RFC2822)
configure_file(linux/debian-changelog.in "${CMAKE_CURRENT_BINARY_DIR}/changelog" @ONLY)
if(NOT UNMEI_DEBIAN_VERSION STREQUAL PROJECT_VERSION)
    file(READ "${CMAKE_CURRENT_BINARY_DIR}/changelog" unmei_changelog)
    # A second after the version's own entry: Debian wants the latest entry to be the newest
    # (lintian's latest-changelog-entry-without-new-date).
    string(REPLACE " 00:00:00 " " 00:00:01 " UNMEI_RELEASE_DATE_RFC2822
        "${UNMEI_RELEASE_DATE_RFC2822}")
    configure_file(linux/debian-changelog-release.in "${CMAKE_CURRENT_BINARY_DIR}/changelog" @ONLY)
    file(APPEND "${CMAKE_CURRENT_BINARY_DIR}/changelog" "\n${unmei_changelog}")
endif()
unmei_gzip("${CMAKE_CURRENT_BINARY_DIR}/changelog" "${CMAKE_CURRENT_BINARY_DIR}/changelog.gz")
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/changelog.gz" DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The copyright file in Debian's machine-readable format, its holder and text taken from LICENSE.
# MIT is called Expat there.
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" license)
string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]+\n\n" "" UNMEI_LICENSE_TEXT "${license}")
string(STRIP "${UNMEI_LICENSE_TEXT}" UNMEI_LICENSE_TEXT)
string(REPLACE "\n\n" "\n.\n" UNMEI_LICENSE_TEXT "${UNMEI_LICENSE_TEXT}")
string(REPLACE "\n" "\n " UNMEI_LICENSE_TEXT "${UNMEI_LICENSE_TEXT}")
configure_file(linux/debian-copyright.in "${CMAKE_CURRENT_BINARY_DIR}/copyright" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/copyright" DESTINATION ${CMAKE_INSTALL_DOCDIR})
include(CPack)
