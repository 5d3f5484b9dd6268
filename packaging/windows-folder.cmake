# SPDX-License-Identifier: MIT
# The program as Windows users get it: one folder holding unmei.exe, the Qt and MinGW runtime
# DLLs, Qt's windows platform and style plugins and Qt's Japanese translation, which Qt finds
# next to the program. `cmake --install` writes that folder; the NSIS script of the installer
# that puts it in place is configured here too (tools/windows/build runs both).
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core Qt6::Gui Qt6::Widgets RUNTIME DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin LIBRARY DESTINATION platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin LIBRARY DESTINATION styles)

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

configure_file(windows/unmei.nsi.in "${CMAKE_CURRENT_BINARY_DIR}/unmei.nsi" @ONLY)
