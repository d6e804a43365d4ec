#!/bin/bash
# The interpreter programs of two builds side by side on one core, alternating: each round runs
# the first build's delvanix-vm-compare, then the second's, each with its Lua runs, and the
# table gives the median bytecode time of each build per program, with Lua's median and ratios.
#
#   bench/vm/compare_builds.sh [first-build] [second-build] [rounds]
#
# The builds default to build/bench (link-time optimised, as `make bench` builds it) and
# build/bench-nolto (the same without link-time optimisation; configure it with
#   cmake -S . -B build/bench-nolto -G Ninja -DCMAKE_BUILD_TYPE=Release -DDELVANIX_LTO=OFF \
#         -DDELVANIX_TESTS=OFF -DDELVANIX_BENCH=ON
# and build the target delvanix-vm-compare). VM_CPU picks the core (default the last one).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
first=${1:-$here/build/bench}
second=${2:-$here/build/bench-nolto}
rounds=${3:-5}
cpu=${VM_CPU:-$(($(nproc) - 1))}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for ((r = 0; r < rounds; ++r)); do
    for side in first second; do
        dir=${!side}
        taskset -c "$cpu" "$dir/bench/delvanix-vm-compare" --pairs 1 --any-cpu |
            awk 'NF >= 4 && $2 ~ /^[0-9.]+$/ { print $1, $2, $4 }' >>"$out/$side"
    done
done
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf '%-10s %12s %12s %10s %10s %10s %10s\n' program first_ms second_ms lua_ms \
    first/2nd first/lua second/lua
for program in $(awk '{ print $1 }' "$out/first" | awk '!seen[$0]++'); do
    a=$(awk -v p="$program" '$1 == p { print $2 }' "$out/first" | median)
    b=$(awk -v p="$program" '$1 == p { print $2 }' "$out/second" | median)
    l=$(awk -v p="$program" '$1 == p { print $3 }' "$out/first" "$out/second" | median)
    awk -v p="$program" -v a="$a" -v b="$b" -v l="$l" 'BEGIN {
        printf "%-10s %12.1f %12.1f %10.1f %9.2fx %9.2fx %9.2fx\n", p, a, b, l, a / b, a / l, b / l }'
done
