# SPDX-License-Identifier: MIT
# Wine for the Windows test suites, sourced by wine-run and tools/windows/test: a 64-bit Wine
# prefix of the project's own under build/windows/wine (never ~/.wine), made once, quiet, with a
# Japanese face linked behind Wine's default UI font so that window frames can show kanji, and
# with windows that no X window manager handles: Wine draws their frames itself, and does not
# wait two seconds for a manager (Xvfb has none) each time a window closes. Wine reports
# Windows 10 to programs, and Windows 11 to the copy of the style test that checks Qt's
# Windows 11 style (ui/tests). Wine's menu builder is off: Wine would otherwise copy every
# Start-menu entry and file type of the prefix (the installer's 「運命定理」 among them) into the
# desktop menus and icons of the root's user, where they would outlive the test.
windows_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export WINEPREFIX=${UNMEI_WINEPREFIX:-$windows_root/build/windows/wine}
export WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
readonly wine=/usr/lib/wine/wine64 wineserver=/usr/lib/wine/wineserver

# Windows form (Z:\...) of an absolute Unix path; Wine maps Z: to /.
windows_path() {
    local path=${1//\//\\}
    echo "Z:$path"
}

# What prepare_wine_prefix sets up; a prefix made with other settings is made again.
# A prefix of another Wine version is made again too, instead of being updated.
prefix_settings="$("$wine" --version) fontlink-tahoma-noto-cjk-jp unmanaged-windows style-test-win11 no-menu-builder"
readonly prefix_settings

# Creates the prefix unless it is there; safe when several tests start at once.
prepare_wine_prefix() {
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        [[ $(cat "$WINEPREFIX/.unmei-ready" 2>/dev/null) == "$prefix_settings" ]] && exit 0
        rm -rf "$WINEPREFIX"
        "$wine" wineboot --init >/dev/null 2>&1
        "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
            /v Tahoma /t REG_MULTI_SZ /d 'NotoSansCJK-Regular.ttc,Noto Sans CJK JP' /f >/dev/null 2>&1
        "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
        "$wine" reg add 'HKCU\Software\Wine\AppDefaults\windows_style_test_win11.exe' \
            /v Version /t REG_SZ /d win11 /f >/dev/null 2>&1
        "$wineserver" -w
        echo "$prefix_settings" >"$WINEPREFIX/.unmei-ready"
    ) 9>"$WINEPREFIX.lock"
}
