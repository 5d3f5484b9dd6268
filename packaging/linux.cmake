# SPDX-License-Identifier: MIT
# The freedesktop side: menu entry, icons in the hicolor theme and AppStream metadata, all
# named by the application id so that docks match the running window with its entry.
install(FILES linux/${UNMEI_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

foreach(size 16 24 32 48 64 128 256)
    install(FILES "${UNMEI_ICON_DIR}/unmei-${size}.png"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${UNMEI_APP_ID}.png)
endforeach()
install(FILES "${UNMEI_ICON_DIR}/unmei.svg"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${UNMEI_APP_ID}.svg)

configure_file(linux/${UNMEI_APP_ID}.metainfo.xml.in
    "${CMAKE_CURRENT_BINARY_DIR}/${UNMEI_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${UNMEI_APP_ID}.metainfo.xml"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Compressed copies of text files, as Debian installs manual pages and changelogs: best
# compression and no time stamp, so that the same text gives the same bytes.
find_program(UNMEI_GZIP gzip REQUIRED)
function(unmei_gzip source output)
    execute_process(COMMAND "${UNMEI_GZIP}" -9 -n -c "${source}" OUTPUT_FILE "${output}"
        COMMAND_ERROR_IS_FATAL ANY)
endfunction()

configure_file(linux/unmei.1 "${CMAKE_CURRENT_BINARY_DIR}/unmei.1" COPYONLY)
unmei_gzip("${CMAKE_CURRENT_BINARY_DIR}/unmei.1" "${CMAKE_CURRENT_BINARY_DIR}/unmei.1.gz")
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/unmei.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
