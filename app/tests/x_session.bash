# SPDX-License-Identifier: MIT
# Helpers for end-to-end tests of the unmei program: a private Xvfb, polling for windows, clicks.
# Sourced by e2e_test; everything started here, or registered with stop_at_exit, is stopped on exit.

source "$(dirname "${BASH_SOURCE[0]}")/../../tools/xvfb.bash"

# Ten times the slowest wait seen under AddressSanitizer on two busy cores (1.6 s), and more.
readonly POLL_TIMEOUT=${POLL_TIMEOUT:-30}
work_dir=$SESSION_DIR
app_pid=

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Retries a command every 50 ms until it succeeds or POLL_TIMEOUT seconds have passed.
poll() {
    local deadline=$((SECONDS + POLL_TIMEOUT))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# Starts Xvfb on a display number of its own choosing and exports DISPLAY.
start_xvfb() { xvfb_start "$@" || fail "no X server"; }

# A D-Bus session with the AT-SPI accessibility bus, for the program and a11y_probe.
start_accessibility_bus() {
    dbus-daemon --session --nofork --print-address=3 3>"$work_dir/bus" 2>"$work_dir/dbus.log" &
    stop_at_exit $!
    poll test -s "$work_dir/bus" || fail "no D-Bus session: $(cat "$work_dir/dbus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work_dir/bus")
    export DBUS_SESSION_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    # Starts the accessibility bus before the program looks for it.
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
        fail "no accessibility bus"
}

start_app() {
    "$UNMEI" >"$work_dir/app.log" 2>&1 &
    app_pid=$!
    stop_at_exit "$app_pid"
}

app_alive() { kill -0 "$app_pid" 2>/dev/null; }

title_of() { xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }

# Prints the ids of the program's mapped windows, one a line.
app_windows() { xdotool search --onlyvisible --class '^unmei$' 2>/dev/null || true; }

# Prints the id of the mapped window titled $1 that is not $2 (if given); fails when none is.
window_titled() {
    local id
    for id in $(app_windows); do
        [[ $id == "${2:-}" ]] && continue
        if [[ $(title_of "$id") == "$1" ]]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# Waits for the window titled $1 (other than $2) and prints its id.
wait_window() {
    local id deadline=$((SECONDS + POLL_TIMEOUT))
    until id=$(window_titled "$@"); do
        ((SECONDS < deadline)) || fail "no window titled '$1' appeared; windows: $(app_windows | tr '\n' ' ')"
        app_alive || fail "the program ended: $(cat "$work_dir/app.log")"
        sleep 0.05
    done
    echo "$id"
}

user_time_of() { xprop -id "$1" _NET_WM_USER_TIME 2>/dev/null | sed -n 's/.* = //p'; }

# Clicks an empty spot (x y) of window $1 until the program shows that it handles the click: Qt
# records the time of each press it takes in _NET_WM_USER_TIME.
wait_ready() {
    local before deadline=$((SECONDS + POLL_TIMEOUT)) tries
    before=$(user_time_of "$1")
    while ((SECONDS < deadline)); do
        xdotool mousemove --window "$1" "$2" "$3" click 1
        for ((tries = 0; tries < 20; tries++)); do
            [[ $(user_time_of "$1") != "$before" ]] && return 0
            sleep 0.05
        done
    done
    fail "the program takes no clicks"
}

window_gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

wait_gone() { poll window_gone "$1" || fail "window $1 did not close"; }

# Clicks at the centre of a control given in device-independent pixels: window x y width height.
click_control() {
    local scale=${SCALE:-1}
    xdotool mousemove --window "$1" $(((${2} + ${4} / 2) * scale)) $(((${3} + ${5} / 2) * scale)) \
        click 1
}

# Prints the geometry of window $1 as "x y width height".
geometry_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print x, y, w, h}'
}

# xclip -o waits for the owner's answer without end, and an xclip -i that is still handing a long
# text to the program over several requests answers no other: each read gives up after 10 s, so
# that a poll asks again once the program owns the clipboard.
clipboard_bytes() { timeout 10 xclip -o -selection clipboard -t "$1" 2>/dev/null; }
