# SPDX-License-Identifier: MIT
# Helpers for end-to-end tests of the unmei program: a private Xvfb, polling for windows, where
# the window's controls lie, clicks. Sourced by the drivers (e2e_test, desktop_test, ime_test,
# orca_test); everything started here, or registered with stop_at_exit, is stopped on exit.

tests_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$tests_dir/../../tools/xvfb.bash"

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

# The controls the drivers click, each by the name the program gives it for assistive technology.
declare -Ar CONTROL_NAMES=([TEXT1]='生年月日(yyyy/mm/dd)' [COMMAND1]='計算' [TEXT2]='運命数'
    [TEXT3]='メッセージ' [COMMAND2]='クリップボードへ')

# Prints "x y" of the point of a window $1 wide and $2 high that lies farthest from its edges and
# from each box (x y width height) of the arguments that follow: a spot where a click reaches no
# control. Fails when no point lies three pixels clear of them all.
empty_spot() {
    local width=$1 height=$2
    shift 2
    printf '%s\n' "$@" | awk -v width="$width" -v height="$height" '
        { left[NR] = $1; top[NR] = $2; right[NR] = $1 + $3 - 1; bottom[NR] = $2 + $4 - 1 }
        END {
            best = -1
            for (y = 0; y < height; y += 2) {
                for (x = 0; x < width; x += 2) {
                    clear = x
                    if (y < clear) clear = y
                    if (width - 1 - x < clear) clear = width - 1 - x
                    if (height - 1 - y < clear) clear = height - 1 - y
                    for (i = 1; i <= NR && clear > best; i++) {
                        dx = left[i] - x; if (x - right[i] > dx) dx = x - right[i]
                        dy = top[i] - y; if (y - bottom[i] > dy) dy = y - bottom[i]
                        away = dx > dy ? dx : dy
                        if (away < clear) clear = away
                    }
                    if (clear > best) { best = clear; spot = x " " y }
                }
            }
            if (best < 3) exit 1
            print spot
        }'
}

# Reads the layout of window $1 from standard input, as a11y_probe's query "layout" and
# field_probe write it: the window's size, then a control a line (x y width height, kind, name).
# Sets the arrays TEXT1, COMMAND1, TEXT2, TEXT3 and COMMAND2 to those controls' boxes and
# EMPTY_SPOT to an empty spot of the window, in device-independent pixels (the window's pixels at
# SCALE 1). The layout may count in the screen's pixels or in Qt's scaled ones: the window's width
# on the screen tells which.
take_layout() {
    local scale=${SCALE:-1} screen_width screen_height units x y w h kind name value variable
    local -A areas=()
    local boxes=()
    read -r _ _ screen_width screen_height < <(geometry_of "$1")
    read -r units _ || fail "no layout of the window"
    ((units > 0)) || fail "the window's layout gives it a width of '$units'"
    while read -r x y w h kind name; do
        local box=()
        for value in "$x" "$y" "$w" "$h"; do
            box+=("$((value * screen_width / (units * scale)))")
        done
        boxes+=("${box[*]}")
        [[ $kind != control ]] || areas[$name]=${box[*]}
    done
    for variable in "${!CONTROL_NAMES[@]}"; do
        [[ -n ${areas[${CONTROL_NAMES[$variable]}]:-} ]] ||
            fail "no control named '${CONTROL_NAMES[$variable]}' in the window's layout"
        # shellcheck disable=SC2229 # sets the array that $variable names
        read -r -a "$variable" <<<"${areas[${CONTROL_NAMES[$variable]}]}"
    done
    local spot
    spot=$(empty_spot $((screen_width / scale)) $((screen_height / scale)) "${boxes[@]}") ||
        fail "the window has no empty spot: ${boxes[*]}"
    read -r -a EMPTY_SPOT <<<"$spot"
    echo "layout: Text1 ${TEXT1[*]}, Command1 ${COMMAND1[*]}, Text2 ${TEXT2[*]}," \
        "Text3 ${TEXT3[*]}, Command2 ${COMMAND2[*]}, empty spot ${EMPTY_SPOT[*]}"
}

# Reads the layout of the program's window $1 titled $2 over AT-SPI (take_layout).
read_layout() {
    local layout
    layout=$("$tests_dir/a11y_probe" "$app_pid" layout "$2") || fail "no window titled '$2' in the accessible tree"
    take_layout "$1" <<<"$layout"
}

# Clicks the empty spot of window $1 until the program shows that it handles the click: Qt
# records the time of each press it takes in _NET_WM_USER_TIME.
wait_ready() {
    local before deadline=$((SECONDS + POLL_TIMEOUT)) tries scale=${SCALE:-1}
    before=$(user_time_of "$1")
    while ((SECONDS < deadline)); do
        xdotool mousemove --window "$1" $((EMPTY_SPOT[0] * scale)) $((EMPTY_SPOT[1] * scale)) click 1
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
