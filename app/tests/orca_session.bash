# SPDX-License-Identifier: MIT
# A private screen-reader session for end-to-end tests: Xvfb with openbox, a D-Bus session with
# the accessibility bus, speech-dispatcher speaking through espeak-ng into ALSA's null device (no
# sound card), and Orca with its debug log written line by line; then the tests read what Orca
# said from that log. Sourced by orca_test after x_session.bash; everything it starts is stopped
# at exit. Orca's log is $orca_log (orca_test keeps it beside the build's screenshots).
#   start_screen_reader    starts the session and waits until Orca has said that it is on
#   mark                   remembers the end of Orca's log: what follows is what Orca says next
#   said                   prints each utterance since the mark, one a line
#   expect_said TEXT       waits until an utterance since the mark holds TEXT, or one of the texts
#                          that TEXT lists separated by "|" (Orca 43 and 48 name some roles
#                          differently: "push button", "button")
#   expect_logged REGEX [SECONDS]  waits (POLL_TIMEOUT or SECONDS) until a line of Orca's log since
#                          the mark matches the extended regular expression REGEX (Orca 43 and
#                          48 write their events differently: "[text | name]", "[text: 'name']")
#   expect_handled REGEX   waits until Orca has taken from its queue, since the mark, an event
#                          whose line matches REGEX, and has finished handling it

orca_log=${orca_log:-$work_dir/orca.log}
log_mark=0

# A failure also shows the end of Orca's log, where the reason for a silence is to be found.
fail() {
    echo "FAIL: $*" >&2
    if [[ -s $orca_log ]]; then
        echo "--- the end of Orca's log ($orca_log):" >&2
        tail -n 40 "$orca_log" | cut -c1-300 >&2
    fi
    exit 1
}

# The session's own home and settings: Orca, speech-dispatcher, GLib and Qt keep nothing of the
# user's and leave nothing behind; GSettings stays in memory (Orca switches accessibility on there).
private_home() {
    export HOME=$work_dir/home LANG=C.UTF-8 GSETTINGS_BACKEND=memory
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
    unset LANGUAGE LC_ALL SPEECHD_ADDRESS
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
}

start_window_manager() {
    openbox --config-file /etc/xdg/openbox/rc.xml >"$work_dir/openbox.log" 2>&1 &
    stop_at_exit "$!"
    poll bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
        fail "openbox did not start: $(cat "$work_dir/openbox.log")"
}

start_accessibility_bus() {
    dbus-daemon --session --nofork --print-address=3 3>"$work_dir/bus" 2>"$work_dir/dbus.log" &
    stop_at_exit "$!"
    poll test -s "$work_dir/bus" || fail "no D-Bus session: $(cat "$work_dir/dbus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work_dir/bus")
    export DBUS_SESSION_BUS_ADDRESS
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null || fail "no accessibility bus"
}

# espeak-ng renders every utterance in full and answers with its index marks as it would with a
# sound card, so that Say All runs as it does for a user; ALSA's null device takes the sound.
start_speech() {
    mkdir -p "$work_dir/speechd"
    cat >"$work_dir/speechd/speechd.conf" <<'EOF'
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "/etc/speech-dispatcher/modules/espeak-ng.conf"
DefaultModule espeak-ng
EOF
    # Its logs and its modules' are kept beside Orca's.
    local logs=${orca_log%.log}-speechd
    rm -rf "$logs"
    mkdir -p "$logs"
    speech-dispatcher --run-single --timeout 0 --config-dir "$work_dir/speechd" \
        --log-dir "$logs" --log-level 4 --communication-method unix_socket --socket-path default \
        >"$work_dir/speechd.out" 2>&1 &
    stop_at_exit "$!"
    poll test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ||
        fail "speech-dispatcher did not start: $(cat "$work_dir/speechd.out")"
}

# Orca opens its debug file with Python's default buffering and writes it out only in blocks; the
# settings folder's orca-customizations.py, which Orca runs at start-up, makes it write each line.
# Orca refuses to start while another Orca of the same user runs: as root (CI) it runs in a process
# namespace of its own, where it sees no other; an unprivileged user's own Orca must be closed.
start_orca() {
    local prefs=$work_dir/orca-prefs launcher=() pid
    mkdir -p "$prefs" "$(dirname "$orca_log")"
    rm -f "$orca_log"
    cat >"$prefs/orca-customizations.py" <<'EOF'
from orca import debug

if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
EOF
    if ((EUID == 0)); then
        launcher=(unshare --pid --fork --mount-proc)
    elif pgrep -u "$EUID" -x orca >/dev/null; then
        fail "another Orca of this user runs; close it to run this test"
    fi
    "${launcher[@]}" orca --user-prefs "$prefs" --debug-file "$orca_log" \
        >"$work_dir/orca.out" 2>&1 &
    pid=$!
    stop_at_exit "$pid"
    if ((EUID == 0)); then
        # Orca itself, the namespace's first process, ends the namespace when it ends.
        poll pgrep -P "$pid" >/dev/null || fail "Orca did not start: $(cat "$work_dir/orca.out")"
        stop_at_exit "$(pgrep -P "$pid")"
    fi
    # Orca takes a few seconds to start, more on a loaded machine.
    local deadline=$((SECONDS + 60))
    until said_holds 'Screen reader on'; do
        ((SECONDS < deadline)) || fail "Orca did not start speaking: $(cat "$work_dir/orca.out")"
        sleep 0.1
    done
}

start_screen_reader() {
    private_home
    start_xvfb
    start_window_manager
    start_accessibility_bus
    start_speech
    start_orca
}

mark() { log_mark=$(wc -l <"$orca_log"); }

# Orca writes "SPEECH OUTPUT: 'utterance'" followed by the voice's settings; an utterance with line
# breaks (a message box's text) goes on over several lines of the log, joined here by blanks.
said() {
    tail -n "+$((log_mark + 1))" "$orca_log" 2>/dev/null | awk '{
        if (!open) {
            if (!/SPEECH OUTPUT: \x27/) next
            sub(/^.*SPEECH OUTPUT: \x27/, ""); text = $0; open = 1
        } else {
            sub(/^ +/, ""); text = text " " $0
        }
        if (text ~ /\x27 *\[?\{.*\}\]?$/) { sub(/\x27 *\[?\{.*\}\]?$/, "", text); print text; open = 0 }
    }'
}

said_holds() {
    local text
    local -a texts
    IFS='|' read -r -a texts <<<"$1"
    for text in "${texts[@]}"; do
        said | grep -F -- "$text" >/dev/null && return 0
    done
    return 1
}

expect_said() {
    poll said_holds "$1" ||
        fail "Orca did not say '$1'; it said: $(said | tr '\n' '|')"
}

logged_holds() { tail -n "+$((log_mark + 1))" "$orca_log" 2>/dev/null | grep -E -- "$1" >/dev/null; }

expect_logged() {
    local deadline=$((SECONDS + ${2:-$POLL_TIMEOUT}))
    until logged_holds "$1"; do
        ((SECONDS < deadline)) || fail "Orca's log does not show '$1'"
        sleep 0.1
    done
}

# Orca handles one event at a time, so the first end of an event's handling after the event's
# "Dequeued" line is its own (Orca 43 ends it with "PROCESS OBJECT EVENT", 48 with "FINISHED
# PRIORITY-n OBJECT EVENT"). The whole log is read: awk leaving early would break tail's pipe.
handled() {
    tail -n "+$((log_mark + 1))" "$orca_log" 2>/dev/null | EVENT="Dequeued $1" awk '
        !dequeued && $0 ~ ENVIRON["EVENT"] { dequeued = 1; next }
        dequeued && /^\^\^\^\^\^ (PROCESS OBJECT EVENT|FINISHED PRIORITY-[0-9]+ OBJECT EVENT) / { done = 1 }
        END { exit !done }'
}

expect_handled() {
    poll handled "$1" || fail "Orca did not finish handling an event '$1'"
}
