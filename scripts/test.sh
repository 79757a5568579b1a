#!/usr/bin/env bash
# Installs what is missing, checks that every C++ file is formatted, then builds and runs every test
# twice: a Release build, and a build with the address and undefined-behaviour sanitizers; then
# builds the web page and runs its tests in headless Chromium; then runs each fuzz target for a
# bounded time in a clang build of its own. Exits non-zero on the first failure.
#
#   scripts/test.sh           everything above (what CI runs)
#   scripts/test.sh --quick   the format check, the Release build and its tests only
set -euo pipefail
cd "$(dirname "$0")/.."

quick=false
case "${1:-}" in
  "") ;;
  --quick) quick=true ;;
  *)
    echo "usage: scripts/test.sh [--quick]" >&2
    exit 2
    ;;
esac

scripts/bootstrap.sh
jobs="$(nproc 2>/dev/null || echo 2)"

# Every C++ file as the repository's .clang-format lays it out, before anything is built.
mapfile -d '' sources < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if ! format_report="$(clang-format --dry-run --Werror "${sources[@]}" 2>&1)"; then
  mapfile -t unformatted < <(grep -oE '^[^:]+\.(cpp|h):[0-9]+:[0-9]+: error' <<<"$format_report" | cut -d: -f1 | sort -u)
  echo "test.sh: these files are not formatted as .clang-format asks:" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  echo "fix them with: clang-format -i ${unformatted[*]}" >&2
  exit 1
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

if $quick; then
  exit 0
fi

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSOIREE_SANITIZE=ON -DSOIREE_BENCH=OFF -DSOIREE_WINDOW=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The web build, and its page in headless Chromium (the site, the compiled libraries and emscripten's
# cache stay in build-web between runs).
scripts/build_web.sh build-web
ctest --test-dir build-web/game --output-on-failure

# Kills the runner at random moments: every store must stay readable and never lose saved coins.
BUILD_DIR=build scripts/kill_harness.sh 10
BUILD_DIR=build scripts/kill_harness.sh --tutorial 10

# The bot with random input, restarts and kills for a short while in the sanitizer build.
BUILD_DIR=build-asan SOAK_CHUNK_SECONDS=300 scripts/soak.sh 0.25

# Each fuzz target for a bounded time in a clang build of its own (clang-14 comes from bootstrap.sh).
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOIREE_FUZZ=ON \
  -DSOIREE_WINDOW=OFF -DSOIREE_BENCH=OFF
cmake --build build-fuzz -j "$jobs" --target store_open_fuzz script_fuzz markup_fuzz content_fuzz

# The store opener, seeded with a real store.
corpus="$(mktemp -d)"
printf 'frames 1\nclick UI/Canvas/CheatMoney\nseconds 1\n' | build/soiree-sim --store "$corpus/seed.db" >/dev/null
build-fuzz/fuzz/store_open_fuzz -max_total_time=20 -max_len=16384 "$corpus"
rm -rf "$corpus"

# The script parser, the text markup parser and the content loaders, each from a corpus kept in the
# fuzz build between runs, plus the committed seeds of fuzz/seeds/TARGET where there are any (inputs
# of shapes that once broke a loader; libFuzzer reads them and writes only to the first folder).
fuzz_seconds="${SOIREE_FUZZ_SECONDS:-15}"
for target in script_fuzz markup_fuzz content_fuzz; do
  corpus="build-fuzz/corpus/$target"
  mkdir -p "$corpus"
  seeds=()
  if [ -d "fuzz/seeds/$target" ]; then seeds=("fuzz/seeds/$target"); fi
  build-fuzz/fuzz/$target -max_total_time="$fuzz_seconds" -artifact_prefix="build-fuzz/$target-" "$corpus" \
    "${seeds[@]}"
done
