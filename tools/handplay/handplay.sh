# Helpers for playing the release program by hand under Xvfb, one look at a time.
# Source it from the top of the tree:
#   export HANDPLAY_DISPLAY=:31 HANDPLAY_DATA=/tmp/me-data HANDPLAY_SHOTS=/tmp/me-shots
#   . tools/handplay/handplay.sh  # (bash drops assignments written before `.` once it returns)
#   hp_start                      # starts build/release/app/delvanix as `make run` does (same folder, arguments given)
#   hp_go keydown Right sleep 0.4 keyup Right    # thaws, runs the xdotool chain, freezes again
#   hp_shot name                  # the game window's 640x480 to $HANDPLAY_SHOTS/name.png
#   hp_burst 10 0.25 walkin       # ten thaw-run-freeze steps of 0.25 s with a picture after each
#   hp_hold 0.4 step Right z      # holds the keys 0.4 s, freezes, takes the picture step.png
# A bare `xdotool key` is often shorter than a frame and is lost; the menu takes a click only
# after the pointer has moved over the window while the game runs.
# The game runs in real time only inside hp_go and hp_burst, so there is time to look between.
HANDPLAY_DISPLAY=${HANDPLAY_DISPLAY:-:31}
HANDPLAY_DATA=${HANDPLAY_DATA:-/tmp/handplay-data}
HANDPLAY_SHOTS=${HANDPLAY_SHOTS:-/tmp/handplay-shots}
HANDPLAY_PIDFILE=${HANDPLAY_PIDFILE:-$HANDPLAY_SHOTS/game.pid}
export DISPLAY=$HANDPLAY_DISPLAY

hp_pid() { cat "$HANDPLAY_PIDFILE"; }
hp_freeze() { kill -STOP "$(hp_pid)"; }
hp_thaw() { kill -CONT "$(hp_pid)"; }

# The game runs in a session of its own: when the shell that started it ends while the game is
# frozen, the kernel hangs up a stopped, orphaned process group, and the game would end on SIGHUP.
# The shell writes its pid and execs into the program, so the pid is the game's (a STOP reaches it).
hp_start() {
    mkdir -p "$HANDPLAY_DATA" "$HANDPLAY_SHOTS"
    rm -f "$HANDPLAY_PIDFILE"
    XDG_DATA_HOME="$HANDPLAY_DATA" SDL_VIDEODRIVER=x11 setsid sh -c 'echo $$ >"$0"; exec "$@"' \
        "$HANDPLAY_PIDFILE" ./build/release/app/delvanix "$@" >"$HANDPLAY_SHOTS/game.log" 2>&1 &
    while [ ! -s "$HANDPLAY_PIDFILE" ]; do sleep 0.05; done
    echo "game pid $(hp_pid)"
}

# The window's place on the root, asked once the window exists.
hp_window_geometry() {
    local w
    w=$(xdotool search --pid "$(hp_pid)" 2>/dev/null | tail -1)
    [ -n "$w" ] && xdotool getwindowgeometry --shell "$w" | tr '\n' ' '
}

hp_shot() {
    local geo X Y WIDTH HEIGHT
    geo=$(hp_window_geometry)
    eval "$geo"
    import -display "$HANDPLAY_DISPLAY" -window root -crop "${WIDTH:-640}x${HEIGHT:-480}+${X:-0}+${Y:-0}" \
        +repage "$HANDPLAY_SHOTS/$1.png" 2>/dev/null
    echo "$HANDPLAY_SHOTS/$1.png"
}

hp_go() { hp_thaw; xdotool "$@"; hp_freeze; }

hp_burst() {
    local i
    for i in $(seq 1 "$1"); do
        hp_thaw; sleep "$2"; hp_freeze; hp_shot "$3_$i" >/dev/null
    done
    echo "$HANDPLAY_SHOTS/$3_1..$1.png"
}

hp_hold() {
    local t=$1 name=$2 k
    shift 2
    hp_thaw
    for k in "$@"; do xdotool keydown "$k"; done
    sleep "$t"
    for k in "$@"; do xdotool keyup "$k"; done
    sleep 0.05
    hp_freeze
    hp_shot "$name"
}
