#!/usr/bin/env bash
# The peer-engine comparison: our worst-case frame beside the same scene built in Godot 3 (bench/peer/godot), run
# in turn five times on two cores of this machine, and the median of each. Both are headless and step fixed 1/60 s
# frames as fast as they can, every fare's label living its whole fade; each figure is a frame's mean wall time
# once warm. Figures only, as in bench.sh.
# Usage: scripts/bench-peer.sh [BUILD_DIR]   (default build/release; needs Debian's godot3-server). The table is kept
# in BUILD_DIR/bench-peer.md with the time it was measured, for scripts/bench.sh to print beside the other figures.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build/release}"
if ! command -v godot3-server >/dev/null 2>&1; then
  echo "bench-peer.sh: godot3-server was not found; install Debian's package: sudo apt-get install godot3-server" >&2
  exit 1
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVALEN_BUILD_BENCH=ON -DCORVALEN_BUILD_TESTS=OFF \
    >/dev/null
fi
cmake --build "$build" --target corvalen_bench >/dev/null

ours=() peer=() fares="" labels=""
for _ in 1 2 3 4 5; do
  # Godot's server build knows no "C" locale; English keeps it quiet.
  line="$(LANG=en LC_ALL= taskset -c 0,1 godot3-server --path bench/peer/godot --fixed-fps 60 2>/dev/null | grep '^godot frame_us=')"
  peer+=("$(sed 's/.*frame_us=\([0-9.]*\).*/\1/' <<<"$line")")
  fares="$(sed 's/.*fares_per_s=\([0-9.]*\).*/\1/' <<<"$line")"
  labels="$(sed 's/.*labels=\([0-9]*\).*/\1/' <<<"$line")"
  ours+=("$(taskset -c 0,1 "$build/bench/corvalen_bench" --benchmark_filter='^BM_WorstCaseFrame$' --benchmark_min_time=2 \
    --benchmark_format=csv 2>/dev/null | awk -F, '/^"BM_WorstCaseFrame"/ { print $3 / 1000 }')")
done
median() { printf '%s\n' "$@" | sort -n | sed -n 3p; }
table="$(awk -v ours="$(median "${ours[@]}")" -v peer="$(median "${peer[@]}")" -v fares="$fares" -v labels="$labels" 'BEGIN {
  printf "| figure | measured |\n|---|---|\n"
  printf "| worst-case frame, ours | %.1f us |\n", ours
  printf "| the same scene in Godot 3 (%.0f fares a second, %d labels) | %.0f us |\n", fares, labels, peer
  printf "| ours ahead by (goal 40x) | %.0fx |\n", peer / ours
}')"
printf '%s\n' "$table"
printf '%s\nmeasured: %s\n' "$table" "$(date '+%Y-%m-%d %H:%M')" >"$build/bench-peer.md"
