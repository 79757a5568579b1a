#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a Release build, and a build
# with the address and undefined-behaviour sanitizers. Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh
jobs="$(nproc 2>/dev/null || echo 2)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSOIREE_SANITIZE=ON -DSOIREE_BENCH=OFF -DSOIREE_WINDOW=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# Kills the runner at random moments: every store must stay readable and never lose saved coins.
BUILD_DIR=build scripts/kill_harness.sh 10

# The store opener under libFuzzer for a bounded time, seeded with a real store.
fuzz_packages=(clang-14 libclang-rt-14-dev)
if ! dpkg-query -W -f='${Status}\n' "${fuzz_packages[@]}" 2>/dev/null | grep -c 'install ok installed' | grep -qx 2; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${fuzz_packages[@]}" >/dev/null
fi
CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOIREE_FUZZ=ON -DSOIREE_WINDOW=OFF -DSOIREE_BENCH=OFF
cmake --build build-fuzz -j "$jobs" --target store_open_fuzz
corpus="$(mktemp -d)"
printf 'click UI/Canvas/CheatMoney\nseconds 1\n' | build/soiree-sim --store "$corpus/seed.db" >/dev/null
build-fuzz/fuzz/store_open_fuzz -max_total_time=20 -max_len=16384 "$corpus"
rm -rf "$corpus"
