# SPDX-License-Identifier: MIT
# A private X session for tests and benchmarks: Xvfb on a display number of its own choosing, and
# every process registered with stop_at_exit stopped when the sourcing script ends.
# Source it from a bash script (set -euo pipefail); it sets the EXIT trap, so do not set your own.
#   xvfb_start [WIDTHxHEIGHTxDEPTH [ARGS...]]
#                                     starts the server (default 1024x768x24; further arguments to
#                                     Xvfb, such as -screen 1 640x480x24 for a second screen) and
#                                     exports DISPLAY, XDG_RUNTIME_DIR (private, mode 700) and
#                                     QT_QPA_PLATFORM=xcb
#   stop_at_exit PID...               stops these at exit: the last registered first, Xvfb last
#   end_process PID                   stops one process now (TERM, KILL after two seconds)
#   SESSION_DIR                       a private scratch directory, removed at exit; the server's
#                                     output is in $SESSION_DIR/xvfb.log

SESSION_DIR=$(mktemp -d)
chmod 700 "$SESSION_DIR"
session_pids=()
session_shell=$BASHPID
xvfb_pid=
xvfb_lock=

# True while process $1 runs (a zombie left for its parent to reap has ended).
process_running() {
    local state
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
    [[ -n $state && $state != Z ]]
}

end_process() {
    local pid=$1 tries=40
    kill "$pid" 2>/dev/null || true
    while process_running "$pid" && ((tries-- > 0)); do
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null || true
}

stop_at_exit() { session_pids+=("$@"); }

end_session() {
    local i
    # A child forked for a background command but stopped before it became that command runs
    # this trap too; the session belongs to the shell that sourced this file.
    [[ $BASHPID == "$session_shell" ]] || return 0
    for ((i = ${#session_pids[@]} - 1; i >= 0; i--)); do
        end_process "${session_pids[i]}"
    done
    # The lock file goes while the server still holds its display: once the server has gone,
    # another may take the display and write a lock file of its own under the same name.
    [[ -z $xvfb_lock ]] || rm -f "$xvfb_lock"
    [[ -z $xvfb_pid ]] || end_process "$xvfb_pid"
    rm -rf "$SESSION_DIR" || true
}
trap end_session EXIT

xvfb_start() {
    local size=${1:-1024x768x24} tries=400 display_fd
    exec {display_fd}>"$SESSION_DIR/display"
    Xvfb -displayfd "$display_fd" -screen 0 "$size" "${@:2}" -nolisten tcp -noreset \
        >"$SESSION_DIR/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec {display_fd}>&-
    # Xvfb writes its display number, in one line, once it takes connections.
    until [[ -s $SESSION_DIR/display ]]; do
        if ! process_running "$xvfb_pid" || ((tries-- == 0)); then
            echo "Xvfb did not start: $(cat "$SESSION_DIR/xvfb.log")" >&2
            return 1
        fi
        sleep 0.05
    done
    local display
    display=$(tr -dc '0-9' <"$SESSION_DIR/display")
    # Xvfb with -displayfd leaves no lock file, and a server that looks for a free display by the
    # lock files (weston's XWayland) would take the same one: the lock file says it is taken.
    if (set -o noclobber && printf '%10d\n' "$xvfb_pid" >"/tmp/.X$display-lock") 2>/dev/null; then
        xvfb_lock=/tmp/.X$display-lock
    fi
    DISPLAY=":$display"
    export DISPLAY XDG_RUNTIME_DIR="$SESSION_DIR/runtime" QT_QPA_PLATFORM=xcb
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}
