#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Soiree needs.
# Idempotent: when everything is present it only checks and returns quickly.
set -euo pipefail

packages=(
  build-essential cmake pkg-config g++ ccache
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev libglm-dev libstb-dev
  libbox2d-dev librecast-dev
  libsdl2-dev libepoxy-dev libimgui-dev
  fonts-dejavu-core libgl1-mesa-dri xvfb xauth xdotool
  libplplot-dev plplot-driver-cairo parallel python3-plplot
  clang-14 libclang-rt-14-dev clang-format
  emscripten dpkg-dev chromium nodejs python3
)

# The web build compiles Box2D, Recast/Detour and Dear ImGui from Debian's source packages
# (scripts/web_deps.sh runs apt-get source), which needs source entries for the same suites as the
# binary ones.
sources_list=/etc/apt/sources.list.d/debian.sources
source_entries=/etc/apt/sources.list.d/debian-src.sources
need_source_entries=false
if [ -f "$sources_list" ] && [ ! -f "$source_entries" ] && ! grep -qs '^Types:.*deb-src' "$sources_list"; then
  need_source_entries=true
fi

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

# The web tests' puppeteer-core comes through npm; a Node.js from elsewhere may bring its own npm.
if ! command -v npm >/dev/null; then
  missing+=(npm)
fi

if [ ${#missing[@]} -eq 0 ] && ! $need_source_entries; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
if $need_source_entries; then
  echo "bootstrap: adding Debian's source packages to apt ($source_entries)"
  # The binary entries with their type changed: the same mirrors, suites and keys.
  sed 's/^Types:.*/Types: deb-src/' "$sources_list" | "${sudo_cmd[@]}" tee "$source_entries" >/dev/null
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "bootstrap: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
echo "bootstrap: done"
