#!/bin/bash
# The real program's cost under Xvfb: the share of one core it takes (user and system time from
# /proc/<pid>/stat) and the frames it paces per second, over 10 s each on the main menu, in the
# title room and in a generated first level, each reached by input as a player reaches it.
#
#   bench/program_cost.sh [program] [more options for the program]
#
# The program defaults to build/release/app/delvanix. Settings and saves go to a fresh folder,
# so the game starts as on a new machine. Pin it with taskset to measure one core:
#   taskset -c 3 bench/program_cost.sh
# A paced frame is one in which the main thread slept for the room's speed: a frame that ran
# late sleeps not at all, so paced frames per second at the room's speed show it held it.
# Screenshots of each stage are left in the output folder ($COST_OUT, default a new one).
# COST_PERF=file records a perf profile of the level's seconds (or of the stage COST_PERF_STAGE
# names: menu, title) into that file; perf's own cost then shows in that stage's share.
#
# A generated level is made from the seed the session starts with, which comes from the clock,
# so runs played live each stand in a different level. To compare runs, the title and the level
# are measured in a replay (bench/program_cost.replay, or the file COST_REPLAY names) picked from
# the menu's REPLAY page: the same seed and the same inputs, so the same frames every run. A
# replay plays the recorded inputs and records nothing. COST_REPLAY=none plays live instead.
# COST_RECORD=file plays live, stays in the level for a while longer and keeps the session's
# recording in that file: that is how the replay was made.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build/release/app/delvanix}
shift || true
seconds=${COST_SECONDS:-10}
display=${COST_DISPLAY:-$(($(printf %s "$(basename "$here")" | cksum | cut -d' ' -f1) % 50 + 50))}
out=${COST_OUT:-$(mktemp -d /tmp/program_cost.XXXXXX)}
mkdir -p "$out"
work=$(mktemp -d)
pids=()
# The program goes before its X server: a window closed after the server died waits for
# an answer that never comes.
cleanup() {
    local k
    for ((k = ${#pids[@]} - 1; k >= 0; --k)); do
        kill "${pids[k]}" 2>/dev/null || true
        wait "${pids[k]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# The counter of paced frames: sleeps of a millisecond or more on the program's main thread,
# kept in a shared file that this script reads.
cat >"$work/paced.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

static volatile uint64_t* counter;

__attribute__((constructor)) static void Open(void) {
    const char* path = getenv("PACED_COUNTER");
    int fd = path ? open(path, O_RDWR) : -1;
    if (fd < 0) return;
    void* map = mmap(0, 8, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (map != MAP_FAILED) counter = map;
}

static void Count(const struct timespec* t) {
    if (counter && t && (t->tv_sec > 0 || t->tv_nsec >= 1000000) && gettid() == getpid())
        __atomic_add_fetch(counter, 1, __ATOMIC_RELAXED);
}

int nanosleep(const struct timespec* t, struct timespec* rest) {
    static int (*real)(const struct timespec*, struct timespec*);
    if (!real) real = dlsym(RTLD_NEXT, "nanosleep");
    Count(t);
    return real(t, rest);
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec* t, struct timespec* rest) {
    static int (*real)(clockid_t, int, const struct timespec*, struct timespec*);
    if (!real) real = dlsym(RTLD_NEXT, "clock_nanosleep");
    if (!(flags & TIMER_ABSTIME)) Count(t);
    return real(clock, flags, t, rest);
}
EOF
cc -O2 -shared -fPIC -o "$work/paced.so" "$work/paced.c" -ldl
head -c 8 /dev/zero >"$work/paced"

Xvfb ":$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

mkdir -p "$work/data/DelvanixXJ"
if [[ -n ${COST_RECORD:-} ]]; then
    # The game keeps a recording of each session only in a development run, which a program
    # run from a folder named Temp is.
    mkdir -p "$work/Temp"
    cp "$program" "$work/Temp/"
    program=$work/Temp/$(basename "$program")
fi
XDG_DATA_HOME="$work/data" PACED_COUNTER="$work/paced" LD_PRELOAD="$work/paced.so" \
    "$program" -inawindow "$@" >"$out/program.log" 2>&1 &
game=$!
pids+=($game)

ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
paced() { od -An -t u8 -N 8 "$work/paced" | tr -d ' '; }
clk=$(getconf CLK_TCK)

window() { xdotool search --sync --onlyvisible --pid "$game" 2>/dev/null | head -1; }
# A key held for a while, as a player holds it.
hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}
tap() { hold "$1" 0.15; }
# Clicks at a point given as fractions of the window: the pointer comes to rest there first,
# as a player's does, and the button goes down and up.
click() {
    local w=$1 fx=$2 fy=$3 X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$w" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    local px py
    px=$(awk "BEGIN{print int($X + $WIDTH * $fx)}") py=$(awk "BEGIN{print int($Y + $HEIGHT * $fy)}")
    xdotool mousemove "$px" "$py"
    sleep 0.4
    xdotool mousemove "$((px + 1))" "$py"
    sleep 0.4
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
}

measure() {
    local stage=$1 t0 p0 t1 p1
    sleep 1  # let the stage settle
    import -window root "$out/$stage.png"
    t0=$(ticks) p0=$(paced)
    if [[ -n ${COST_PERF:-} && $stage == "${COST_PERF_STAGE:-level}" ]]; then
        perf record -F 700 --call-graph dwarf,16384 -o "$COST_PERF" -p "$game" -- sleep "$seconds" >/dev/null 2>&1
    else
        sleep "$seconds"
    fi
    t1=$(ticks) p1=$(paced)
    local rss
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$game/status")
    awk -v s="$stage" -v dt=$((t1 - t0)) -v dp=$((p1 - p0)) -v hz="$clk" -v sec="$seconds" \
        -v rss="$rss" 'BEGIN {
            printf "%-8s %6.1f%% of a core  %6.1f paced frames/s  %4d MB\n",
                s, 100 * dt / hz / sec, dp / sec, rss / 1024 }'
}

sleep 3
win=$(window)
xdotool windowfocus "$win"
measure menu

brightness() {
    import -window root "$work/look.png"
    convert "$work/look.png" -format '%[fx:mean]' info:
}
# The level is much darker than the title cave.
darker() { awk -v now="$(brightness)" -v lit="$1" 'BEGIN { exit !(now < 0.75 * lit) }'; }

replay=${COST_REPLAY:-$here/bench/program_cost.replay}
[[ -n ${COST_RECORD:-} ]] && replay=none
if [[ $replay != none ]]; then
    # REPLAY on the main menu, then the page's first replay. The session then runs as recorded:
    # the intro skipped, the title room, the walk to the start door and the level.
    cp "$replay" "$work/data/DelvanixXJ/cost.replay"
    click "$win" 0.5 0.69
    sleep 1
    import -window root "$out/replays.png"
    click "$win" 0.2 0.106
    sleep 7
    measure title
    lit=$(brightness)
    for _ in $(seq 40); do
        darker "$lit" && break
        sleep 0.25
    done
    darker "$lit" || echo "the replay did not reach the level" >&2
    sleep 2
    measure level
    exit 0
fi

# SINGLE on the main menu; the action key skips the intro's words, then its scene.
click "$win" 0.5 0.36
sleep 2
tap x
sleep 2
tap x
sleep 3
measure title

# The player appears at the right of the title cave: walk right to its wall, then left onto
# the start door, and go in. How far a timed walk goes depends on how well the title holds its
# speed, so a screen still as bright as the title's means another try from the wall, a walk
# of another length.
lit=$(brightness)
walks=("${COST_WALK:-1.9}" 2.2 1.6 2.55 1.75 2.05)
for try in 1 2 3 4 5 6; do
    hold Right 2
    sleep 0.3
    hold Left "${walks[try - 1]}"
    sleep 0.4
    tap space
    sleep 3
    darker "$lit" && break
    echo "the walk missed the start door (try $try)" >&2
done
measure level
if [[ -n ${COST_RECORD:-} ]]; then
    # Time enough in the level for a replay's measurement, then the recording so far.
    sleep 30
    cp "$work/data/DelvanixXJ/last.replay.part" "$COST_RECORD"
fi
