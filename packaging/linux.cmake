# The freedesktop side: menu entry, icons in the hicolor theme and AppStream metadata, all
# named by the application id so that docks match the running window with its entry.
install(FILES linux/${UNMEI_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

foreach(size 16 32 48)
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
