#!/usr/bin/env bash
# Builds the release benchmarks and prints one table of the frame figures: logic cost, heap allocations, headless
# speed, rendered frames on Mesa's software renderer at a phone's two sizes, and memory over a long run.
# Usage: scripts/bench.sh [BUILD_DIR]   (default build/release; BENCH_CORES=2,3 picks the cores the rendered
# frames are pinned to, 0,1 by default; BENCH_QUICK=1 skips the twenty-minute memory run). Figures only: nothing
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
run "${pin[@]}" "$bench" --benchmark_filter='^BM_(RenderedFrame|ClearAndPresent)/' --benchmark_min_time=1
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

# The page's figures, where the page is built (scripts/web.sh build) and the browser tests' packages are installed.
web="$(mktemp)"
trap 'rm -f "$results" "$web"' EXIT
if [ -f build/web/dist/index.html ] && [ -d tests/web/node_modules/playwright-core ]; then
  node bench/web/page-figures.js >"$web" 2>&1 || true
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
# The speed of a shared machine drifts from one sitting to the next; the ratio of a frame to the clear-and-present
# floor of the same sitting drifts much less, so it is printed too.
function frame(name, floor) {
  if (!(name in seen)) return "-"
  ratio = floor in seen ? sprintf("%.1fx the floor, ", wall[name] / wall[floor]) : ""
  return sprintf("%.1f ms (%s%.1f ms of processor time on all threads, %d draws of %.1fk vertices, %d state changes, %.0f KB uploaded, %.0f allocations)",
                 wall[name] * 1e3, ratio, counter[name, "cpu_ms"], counter[name, "draws"], counter[name, "vertices"] / 1e3,
                 counter[name, "states"], counter[name, "upload_KB"], counter[name, "allocs/frame"])
}
END {
  w = "BM_WorstCaseFrame"; n = "BM_NewPlayerFrame"; e = "BM_EveryLabelAliveFrame"
  printf "| figure | measured |\n|---|---|\n"
  if (w in seen) printf "| logic per frame, worst case (%d fare labels shown) | %.1f us |\n", counter[w, "labels_shown"], cpu[w] * 1e6
  if (e in seen) printf "| logic per frame, worst case with every label alive (%d shown) | %.1f us |\n", counter[e, "labels_shown"], cpu[e] * 1e6
  if (n in seen) printf "| logic per frame, a new player | %.1f us (%.0fx real time) |\n", cpu[n] * 1e6, 1 / 60 / cpu[n]
  if (w in seen) printf "| heap allocations per steady frame, worst case | %.4g (%.3g bytes) |\n", counter[w, "allocs/frame"], counter[w, "bytes/frame"]
  if (n in seen) printf "| heap allocations per steady frame, a new player | %.4g (%.3g bytes) |\n", counter[n, "allocs/frame"], counter[n, "bytes/frame"]
  t = "BM_TapFrame"; k = "BM_KeyPressFrame"; l = "BM_ScriptLineFrame"
  if (t in seen) printf "| heap allocations per frame with a tap on the world (goal 0) | %.4g (%.3g bytes) |\n", counter[t, "allocs/frame"], counter[t, "bytes/frame"]
  if (k in seen) printf "| heap allocations per frame with a key press (goal 0) | %.4g (%.3g bytes) |\n", counter[k, "allocs/frame"], counter[k, "bytes/frame"]
  if (l in seen) printf "| heap allocations per frame of script lines (tap, key, frames, wait; goal 0) | %.4g (%.3g bytes) |\n", counter[l, "allocs/frame"], counter[l, "bytes/frame"]
  if (end > start) printf "| headless run of the executable, a new player, one hour of game time | %.0fx real time |\n", 3600 / (end - start)
  if (sim_end > sim_start && end > start)
    printf "| the simulator, six hours of the cheapest-first policy (goal 4000x) | %.0fx real time (%.2f times the headless run above) |\n", 6 * 3600 / (sim_end - sim_start), (6 * 3600 / (sim_end - sim_start)) / (3600 / (end - start))
  c1 = "BM_ClearAndPresent/0/width:1080/real_time"; c5 = "BM_ClearAndPresent/0/width:540/real_time"
  printf "| window frame 1080 x 1920, a new player (cores %s) | %s |\n", cores, frame("BM_RenderedFrame/worst:0/width:1080/real_time", c1)
  printf "| window frame 1080 x 1920, worst case | %s |\n", frame("BM_RenderedFrame/worst:1/width:1080/real_time", c1)
  printf "| window frame 540 x 960, a new player | %s |\n", frame("BM_RenderedFrame/worst:0/width:540/real_time", c5)
  printf "| window frame 540 x 960, worst case | %s |\n", frame("BM_RenderedFrame/worst:1/width:540/real_time", c5)
  a1 = "BM_RenderedFrame/worst:2/width:1080/real_time"; a5 = "BM_RenderedFrame/worst:2/width:540/real_time"
  printf "| window frame 1080 x 1920, every label alive (%d shown) | %s |\n", counter[a1, "labels_shown"], frame(a1, c1)
  printf "| window frame 540 x 960, every label alive (%d shown) | %s |\n", counter[a5, "labels_shown"], frame(a5, c5)
  if (c1 in seen) printf "| clear and present only, 1080 x 1920 / 540 x 960 | %.1f ms / %.1f ms |\n", wall[c1] * 1e3, wall[c5] * 1e3
  s0 = "BM_PeriodicSavePoint/0/real_time"; s1 = "BM_PeriodicSavePoint/1/real_time"
  if (s1 in seen) printf "| half-minute save point on the main thread, worst case (%d keys, %.0f changed), SQLite file / in memory | %.2f ms (%.2f ms of processor time) / %.1f us |\n", counter[s1, "keys_stored"], counter[s1, "keys_changed"], wall[s1] * 1e3, cpu[s1] * 1e3, wall[s0] * 1e6
  r = "BM_WorstCaseTwentyMinutes"
  if (has(r, "RSS_growth_KB")) printf "| resident memory growth over 20 simulated minutes, worst case | %.0f KB |\n", counter[r, "RSS_growth_KB"]
}' "$results"
page_kib="$(sed -n 's/^dist\/ in all: .*gzipped \([0-9]*\) KiB$/\1/p' "$web")"
if [ -n "$page_kib" ]; then
  printf '| the page, gzipped (build/web/dist; goal 700 KB) | %s KiB |\n' "$page_kib"
  sed -n 's/^navigation to first frame: \([0-9]*\) ms.*/| the page, navigation to first frame (local server, cold) | \1 ms |/p' "$web"
  sed -n 's/^frame work: .* \([0-9.]*\) ms between frames .* \([0-9]*\) frames a second)$/| the page at the Android shape, software renderer (goal 60) | \2 frames a second (\1 ms apart) |/p' "$web"
else
  echo "| the page | not measured: build it with scripts/web.sh build and run npm ci in tests/web |"
fi
