#!/usr/bin/env bash
# Builds the release benchmarks and prints one table of the game's figures, each beside its goal and whether this
# sitting met it: the peer ratio, heap allocations, start-up, the page, rendered frames on Mesa's software renderer at
# a phone's two sizes against the clear-and-present floor, the simulator, and the figures without a goal (logic cost,
# headless speed, the save point, memory over a long run).
# Usage: scripts/bench.sh [BUILD_DIR]   (default build/release; BENCH_CORES=2,3 picks the cores the rendered
# frames are pinned to, 0,1 by default; BENCH_QUICK=1 skips the twenty-minute memory run and takes the peer ratio scripts/bench-peer.sh last kept). Figures only: nothing
# here passes or fails on time, since machines differ.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build/release}"
cores="${BENCH_CORES:-0,1}"

scripts/install-deps.sh >/dev/null
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVALEN_BUILD_BENCH=ON -DCORVALEN_BUILD_TESTS=OFF \
    >/dev/null
fi
cmake --build "$build" --target corvalen_bench corvalen >/dev/null
bench="$build/bench/corvalen_bench"
if [ ! -x "$bench" ]; then
  echo "bench.sh: $bench was not built; configure $build with -DCORVALEN_BUILD_BENCH=ON" >&2
  exit 1
fi

# The rendered frames run on two cores, as a phone's renderer would, where taskset can pin them.
pin=()
if command -v taskset >/dev/null 2>&1 && taskset -c "$cores" true 2>/dev/null; then
  pin=(taskset -c "$cores")
else
  cores="all"
fi
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export LIBGL_ALWAYS_SOFTWARE="${LIBGL_ALWAYS_SOFTWARE:-1}"

results="$(mktemp)"
trap 'rm -f "$results"' EXIT
# Medians of three runs, one line each: name, real time and unit, processor time and unit, then name=value counters.
run() {
  "$@" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true --benchmark_color=false 2>/dev/null |
    grep '_median ' >>"$results" || true
}
run "$bench" --benchmark_filter='^BM_(NewPlayerFrame|WorstCaseFrame|EveryLabelAliveFrame)$' --benchmark_min_time=1
run "$bench" --benchmark_filter='^BM_(TapFrame|KeyPressFrame|ScriptLineFrame)$' --benchmark_min_time=0.3
# The rendered frames and their floor: five rounds each, in a random order among each other, so a shared machine's
# load drifting over the minute falls on the frames and the floor alike and their ratio holds.
"${pin[@]}" "$bench" --benchmark_filter='^BM_(RenderedFrame|RenderedFrameNoPixels|ClearAndPresent|OneFlatLayer)/' --benchmark_min_time=1 \
  --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_color=false 2>/dev/null | grep '_median ' >>"$results" || true
# The start in the window on the same two cores: five starts of a new player a run, from the process's start.
run "${pin[@]}" "$bench" --benchmark_filter='^BM_WindowFirstFrame'
run "$bench" --benchmark_filter='^BM_PeriodicSavePoint/' --benchmark_min_time=0.5
if [ "${BENCH_QUICK:-}" != "1" ]; then
  "$bench" --benchmark_filter='^BM_WorstCaseTwentyMinutes' --benchmark_color=false 2>/dev/null |
    grep '^BM_WorstCaseTwentyMinutes' | sed 's/^BM_WorstCaseTwentyMinutes[^ ]*/BM_WorstCaseTwentyMinutes_median/' \
      >>"$results" || true
fi

# A whole headless game, as the executable plays it: an hour of a new player's game time on a scratch folder.
data="$(mktemp -d)"
start=$(date +%s.%N)
"$build/corvalen" --headless --data-dir "$data" --seconds 3600 >/dev/null 2>&1 || true
end=$(date +%s.%N)
rm -rf "$data"
# The balance simulator on the same machine in the same sitting: six simulated hours of the cheapest-first policy,
# whose game grows to every wagon and station, so its frames cost more than a new player's.
runs="$(mktemp -d)"
sim_start=$(date +%s.%N)
"$build/corvalen" --simulate 6 --policy cheapest --out "$runs/cheapest" >/dev/null 2>&1 || true
sim_end=$(date +%s.%N)
rm -rf "$runs"

# The peer ratio: measured again where Debian's godot3-server is installed (a minute more), else the last result
# scripts/bench-peer.sh kept in the build folder; BENCH_QUICK=1 takes the kept one whenever there is one.
peer="$build/bench-peer.md"
if command -v godot3-server >/dev/null 2>&1 && { [ "${BENCH_QUICK:-}" != "1" ] || [ ! -f "$peer" ]; }; then
  scripts/bench-peer.sh "$build" >/dev/null 2>&1 || true
fi

# The page's figures, where the page is built (scripts/web.sh build) and the browser tests' packages are installed.
web="$(mktemp)"
trap 'rm -f "$results" "$web"' EXIT
if [ -f build/web/dist/index.html ] && [ -d tests/web/node_modules/playwright-core ]; then
  node bench/web/page-figures.js >"$web" 2>&1 || true
fi

# One table: every figure, the goal it has (- where it has none) and whether this sitting met it. Each row is written
# with its place first, so the goals come in one order whatever measures them: 10 the peer, 20 allocations with
# input, 30 start-up, 40 the page's size, 50 the page's frame rate, 60 rendered frames, 70 the simulator, 90 the
# figures without a goal.
rows="$(mktemp)"
trap 'rm -f "$results" "$web" "$rows"' EXIT
row() { printf '%s\t| %s | %s | %s | %s |\n' "$1" "$2" "$3" "$4" "$5" >>"$rows"; }
# met when the first number is at most (or, with ">=", at least) the second.
verdict() { awk -v a="$1" -v op="$2" -v b="$3" 'BEGIN { ok = op == ">=" ? a >= b : a <= b; print ok ? "met" : "not met" }'; }

ratio="$(sed -n 's/^| ours ahead by (goal 40x) | \([0-9.]*\)x |$/\1/p' "$peer" 2>/dev/null)"
if [ -n "$ratio" ]; then
  row 10 "ours ahead of the same scene in Godot 3, every label alive (scripts/bench-peer.sh, $(sed -n 's/^measured: //p' "$peer"))" \
    "${ratio}x" ">= 40x" "$(verdict "$ratio" ">=" 40)"
else
  row 10 "ours ahead of the same scene in Godot 3 (scripts/bench-peer.sh)" "not measured: install godot3-server" ">= 40x" "not measured"
fi

awk -v start="$start" -v end="$end" -v sim_start="$sim_start" -v sim_end="$sim_end" -v cores="$cores" '
# Google Benchmark writes counters with SI prefixes: 36.8u, 2.4m, 1.3k.
function number(text,   last, scale) {
  last = substr(text, length(text)); scale = 1
  if (last == "k") scale = 1e3; else if (last == "M") scale = 1e6; else if (last == "m") scale = 1e-3
  else if (last == "u") scale = 1e-6; else if (last == "n") scale = 1e-9; else if (last == "p") scale = 1e-12
  if (scale != 1) text = substr(text, 1, length(text) - 1)
  return text * scale
}
function seconds(amount, unit) {
  return amount * (unit == "ns" ? 1e-9 : unit == "us" ? 1e-6 : unit == "ms" ? 1e-3 : 1)
}
{
  name = $1; sub(/_median$/, "", name); seen[name] = 1
  wall[name] = seconds($2, $3); cpu[name] = seconds($4, $5)
  for (i = 6; i <= NF; ++i) if (split($i, pair, "=") == 2) counter[name, pair[1]] = number(pair[2])
}
function has(name, label) { return (name, label) in counter }
function row(place, figure, measured, goal, met) { printf "%d\t| %s | %s | %s | %s |\n", place, figure, measured, goal, met }
function verdict(ok) { return ok ? "met" : "not met" }
function allocations(figure, name) {
  if (name in seen)
    row(20, figure, sprintf("%.4g (%.3g bytes)", counter[name, "allocs/frame"], counter[name, "bytes/frame"]), "0",
        verdict(counter[name, "allocs/frame"] == 0))
}
# The speed of a shared machine drifts from one sitting to the next; the ratio of a frame to the clear-and-present
# floor of the same sitting drifts much less, and it is the figure the goal is set in.
function frame(figure, name, floor) {
  if (!(name in seen)) return
  if (!(floor in seen)) { row(60, figure, sprintf("%.1f ms, no floor measured", wall[name] * 1e3), "<= 3x the floor", "not measured"); return }
  ratio = wall[name] / wall[floor]
  row(60, figure, sprintf("%.1fx the floor: %.2f ms (%.1f ms of processor time on all threads, %d draws of %.1fk vertices, %d state changes, %.1f KB uploaded, %.0f allocations)",
                      ratio, wall[name] * 1e3, counter[name, "cpu_ms"], counter[name, "draws"], counter[name, "vertices"] / 1e3,
                      counter[name, "states"], counter[name, "upload_KB"], counter[name, "allocs/frame"]),
      "<= 3x the floor", verdict(ratio <= 3))
}
END {
  w = "BM_WorstCaseFrame"; n = "BM_NewPlayerFrame"; e = "BM_EveryLabelAliveFrame"
  t = "BM_TapFrame"; k = "BM_KeyPressFrame"; l = "BM_ScriptLineFrame"
  allocations("heap allocations per frame with a tap on the world", t)
  allocations("heap allocations per frame with a key press", k)
  allocations("heap allocations per frame of script lines (tap, key, frames, wait)", l)
  c1 = "BM_ClearAndPresent/0/width:1080/real_time"; c5 = "BM_ClearAndPresent/0/width:540/real_time"
  frame("window frame 540 x 960, a new player (cores " cores ")", "BM_RenderedFrame/worst:0/width:540/real_time", c5)
  frame("window frame 540 x 960, worst case", "BM_RenderedFrame/worst:1/width:540/real_time", c5)
  a5 = "BM_RenderedFrame/worst:2/width:540/real_time"
  frame(sprintf("window frame 540 x 960, every label alive (%d shown)", counter[a5, "labels_shown"]), a5, c5)
  frame("window frame 1080 x 1920, a new player", "BM_RenderedFrame/worst:0/width:1080/real_time", c1)
  frame("window frame 1080 x 1920, worst case", "BM_RenderedFrame/worst:1/width:1080/real_time", c1)
  a1 = "BM_RenderedFrame/worst:2/width:1080/real_time"
  frame(sprintf("window frame 1080 x 1920, every label alive (%d shown)", counter[a1, "labels_shown"]), a1, c1)
  if (c1 in seen) row(60, "clear and present only, 540 x 960 / 1080 x 1920 (the floor)", sprintf("%.3f ms / %.3f ms", wall[c5] * 1e3, wall[c1] * 1e3), "-", "-")
  # What a frame that shades every pixel once costs at the least, against the same floor: the bound under any frame
  # of the world on this renderer.
  l1 = "BM_OneFlatLayer/0/width:1080/real_time"; l5 = "BM_OneFlatLayer/0/width:540/real_time"
  if (l1 in seen && c1 in seen)
    row(60, "one flat layer over every pixel, 540 x 960 / 1080 x 1920 (the least a picture costs)",
        sprintf("%.1fx / %.1fx the floor (%.2f ms / %.2f ms)", wall[l5] / wall[c5], wall[l1] / wall[c1], wall[l5] * 1e3, wall[l1] * 1e3), "-", "-")
  # And everything a frame costs but its pixels: what a renderer that redrew only the pixels that changed would
  # still pay.
  p = "BM_RenderedFrameNoPixels/worst:"
  if ((p "0/width:540/real_time") in seen && (p "1/width:1080/real_time") in seen && c1 in seen)
    row(60, "window frame without its pixels, new player / worst case, 540 x 960 / 1080 x 1920",
        sprintf("%.1fx / %.1fx the floor, %.1fx / %.1fx the floor", wall[p "0/width:540/real_time"] / wall[c5],
                wall[p "1/width:540/real_time"] / wall[c5], wall[p "0/width:1080/real_time"] / wall[c1],
                wall[p "1/width:1080/real_time"] / wall[c1]), "-", "-")
  if (sim_end > sim_start) {
    sim = 6 * 3600 / (sim_end - sim_start)
    row(70, "the simulator, six hours of the cheapest-first policy", sprintf("%.0fx real time", sim) (end > start ? sprintf(" (%.2f times the headless run below)", sim / (3600 / (end - start))) : ""),
        ">= 4000x", verdict(sim >= 4000))
  }
  if (w in seen) row(90, sprintf("logic per frame, worst case (%d fare labels shown)", counter[w, "labels_shown"]), sprintf("%.1f us", cpu[w] * 1e6), "-", "-")
  if (e in seen) row(90, sprintf("logic per frame, worst case with every label alive (%d shown)", counter[e, "labels_shown"]), sprintf("%.1f us", cpu[e] * 1e6), "-", "-")
  if (n in seen) row(90, "logic per frame, a new player", sprintf("%.1f us (%.0fx real time)", cpu[n] * 1e6, 1 / 60 / cpu[n]), "-", "-")
  if (w in seen) row(90, "heap allocations per steady frame, worst case", sprintf("%.4g (%.3g bytes)", counter[w, "allocs/frame"], counter[w, "bytes/frame"]), "0", verdict(counter[w, "allocs/frame"] == 0))
  if (n in seen) row(90, "heap allocations per steady frame, a new player", sprintf("%.4g (%.3g bytes)", counter[n, "allocs/frame"], counter[n, "bytes/frame"]), "0", verdict(counter[n, "allocs/frame"] == 0))
  if (end > start) row(90, "headless run of the executable, a new player, one hour of game time", sprintf("%.0fx real time", 3600 / (end - start)), "-", "-")
  s0 = "BM_PeriodicSavePoint/0/real_time"; s1 = "BM_PeriodicSavePoint/1/real_time"
  if (s1 in seen) row(90, sprintf("half-minute save point on the main thread, worst case (%d keys, %.0f changed), SQLite file / in memory", counter[s1, "keys_stored"], counter[s1, "keys_changed"]),
                      sprintf("%.2f ms (%.2f ms of processor time) / %.1f us", wall[s1] * 1e3, cpu[s1] * 1e3, wall[s0] * 1e6), "-", "-")
  # The start in the window: software GL on the pinned cores, from the start of the process to its first frame shown.
  f = "BM_WindowFirstFrame/cold:0/iterations:5/manual_time"; g = "BM_WindowFirstFrame/cold:1/iterations:5/manual_time"
  if (f in seen)
    row(30, "first frame in the window, cores " cores ", software GL (from the start of the process, a new player)",
        sprintf("%.0f ms (first frame of the world %.0f ms)", wall[f] * 1e3, counter[f, "world_ms"]), "<= 150 ms",
        verdict(wall[f] * 1e3 <= 150))
  if (g in seen)
    row(30, "the same with Mesa shader cache off (a first start after an install or a driver update)",
        sprintf("%.0f ms (first frame of the world %.0f ms)", wall[g] * 1e3, counter[g, "world_ms"]), "<= 150 ms",
        verdict(wall[g] * 1e3 <= 150))
  if (!(f in seen))
    row(30, "first frame in the window, software GL", "not measured: no window could be opened", "<= 150 ms", "not measured")
  r = "BM_WorstCaseTwentyMinutes"
  if (has(r, "RSS_growth_KB")) row(90, "resident memory growth over 20 simulated minutes, worst case", sprintf("%.0f KB", counter[r, "RSS_growth_KB"]), "-", "-")
}' "$results" >>"$rows"


# The page: its size counted in thousands of bytes as the goal is (page-figures.js prints KiB).
page_kib="$(sed -n 's/^dist\/ in all: .*gzipped \([0-9]*\) KiB$/\1/p' "$web")"
if [ -n "$page_kib" ]; then
  page_kb="$(awk -v kib="$page_kib" 'BEGIN { printf "%.0f", kib * 1.024 }')"
  row 40 "the page, gzipped (build/web/dist)" "$page_kb KB ($page_kib KiB)" "<= 700 KB" "$(verdict "$page_kb" "<=" 700)"
  first="$(sed -n 's/^navigation to first frame: \([0-9]*\) ms.*/\1/p' "$web")"
  if [ -n "$first" ]; then
    row 31 "the page, navigation to first frame (local server, cold, median of 5)" "$first ms" "<= 600 ms" "$(verdict "$first" "<=" 600)"
  fi
  # The browser paces frames to the display's 60 Hz, so a rate that rounds to 60 holds it.
  apart="$(sed -n 's/^frame work: .* \([0-9.]*\) ms between frames .*$/\1/p' "$web")"
  if [ -n "$apart" ]; then
    rate="$(awk -v ms="$apart" 'BEGIN { printf "%.1f", 1000 / ms }')"
    row 50 "the page at the Android shape (412 x 915 at 2.625), software renderer" "$rate frames a second ($apart ms apart)" \
      ">= 60 frames a second" "$(verdict "$rate" ">=" 59.5)"
  fi
else
  row 40 "the page: size, first frame, frames a second" "not measured: build it with scripts/web.sh build and run npm ci in tests/web" \
    "<= 700 KB, <= 600 ms, >= 60" "not measured"
fi

printf '| figure | measured | goal | met |\n|---|---|---|---|\n'
sort -s -n -k1,1 "$rows" | cut -f2-
