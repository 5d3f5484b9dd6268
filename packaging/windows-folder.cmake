# SPDX-License-Identifier: MIT
# The program as Windows users get it: one folder holding unmei.exe, the Qt and MinGW runtime
# DLLs, Qt's windows platform plugin and its style plugin (the windowsvista and windows11
# styles), Qt's Japanese translation, which Qt finds next to the program, and in licenses/ the
# licence texts of the libraries it carries with where Qt's source comes from. `cmake --install`
# writes that folder; the NSIS script of the installer that puts it in place is configured here
# too (tools/windows/build runs both, in the Debian 13 root whose MinGW-w64 packages it reads).
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core Qt6::Gui Qt6::Widgets RUNTIME DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin LIBRARY DESTINATION platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QModernWindowsStylePlugin LIBRARY DESTINATION styles)

foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
    endif()
    cmake_path(NORMAL_PATH path)
    install(FILES "${path}" DESTINATION .)
endforeach()

set(UNMEI_QTBASE_JA "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_ja.qm")
if(NOT EXISTS "${UNMEI_QTBASE_JA}")
    message(FATAL_ERROR "Qt's Japanese translation is missing: ${UNMEI_QTBASE_JA} "
        "(tools/windows/build-qt copies it there from qt6-translations-l10n)")
endif()
install(FILES "${UNMEI_QTBASE_JA}" DESTINATION translations)

# Qt's licence texts and notices, which build-qt took from the source it built.
set(qt_licenses "${QT6_INSTALL_PREFIX}/licenses")
foreach(file LGPL-3.0-only.txt GPL-3.0-only.txt qt6-base.copyright qt6-base.version)
    if(NOT EXISTS "${qt_licenses}/${file}")
        message(FATAL_ERROR "Qt's licence file is missing: ${qt_licenses}/${file} "
            "(tools/windows/build-qt puts it there)")
    endif()
endforeach()
file(STRINGS "${qt_licenses}/qt6-base.version" UNMEI_QT_DEBIAN_VERSION LIMIT_COUNT 1)
install(FILES "${qt_licenses}/LGPL-3.0-only.txt" "${qt_licenses}/GPL-3.0-only.txt"
    "${qt_licenses}/qt6-base.copyright" DESTINATION licenses)

# The MinGW runtime's notices: Debian's copyright files of the packages that hold its DLLs.
function(unmei_debian_package package version_variable)
    execute_process(COMMAND dpkg-query -W -f=\${Version} ${package}
        OUTPUT_VARIABLE version RESULT_VARIABLE failed ERROR_QUIET)
    set(copyright "/usr/share/doc/${package}/copyright")
    if(failed OR NOT EXISTS "${copyright}")
        message(FATAL_ERROR "Debian's package ${package} or its copyright file is missing "
            "(tools/debian-packages-windows.txt installs it in the Debian 13 root)")
    endif()
    set(${version_variable} "${version}" PARENT_SCOPE)
endfunction()
unmei_debian_package(gcc-mingw-w64-x86-64-posix-runtime UNMEI_GCC_PACKAGE_VERSION)
unmei_debian_package(mingw-w64-x86-64-dev UNMEI_MINGW_PACKAGE_VERSION)
string(REGEX REPLACE "^([0-9.]+).*" "\\1" UNMEI_GCC_VERSION "${UNMEI_GCC_PACKAGE_VERSION}")
string(REGEX REPLACE "^([0-9.]+).*" "\\1" UNMEI_MINGW_VERSION "${UNMEI_MINGW_PACKAGE_VERSION}")
install(FILES /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright
    DESTINATION licenses RENAME gcc-mingw-w64.copyright)
install(FILES /usr/share/doc/mingw-w64-x86-64-dev/copyright
    DESTINATION licenses RENAME mingw-w64.copyright)

configure_file(windows/licenses.txt.in "${CMAKE_CURRENT_BINARY_DIR}/licenses.txt" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/licenses.txt" DESTINATION licenses RENAME README.txt)

configure_file(windows/unmei.nsi.in "${CMAKE_CURRENT_BINARY_DIR}/unmei.nsi" @ONLY)
