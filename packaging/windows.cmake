# The version resource of unmei.exe: file and product version, Japanese, and the icon.
# The script is configured on every platform so that its test can compile it anywhere.
set(UNMEI_ICON_ICO "${UNMEI_ICON_DIR}/unmei.ico")
set(UNMEI_RC_FILE "${CMAKE_CURRENT_BINARY_DIR}/unmei.rc")
configure_file(windows/unmei.rc.in "${UNMEI_RC_FILE}" @ONLY)

if(WIN32)
    target_sources(unmei PRIVATE "${UNMEI_RC_FILE}")
    set_target_properties(unmei PROPERTIES WIN32_EXECUTABLE TRUE)
endif()
