#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Soiree needs.
# Idempotent: when everything is present it only checks and returns quickly.
set -euo pipefail

packages=(
  build-essential cmake pkg-config g++ ccache
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev libglm-dev libstb-dev
  libbox2d-dev librecast-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libimgui-dev
  fonts-dejavu-core libgl1-mesa-dri xvfb xauth
  clang-14 libclang-rt-14-dev
  chromium nodejs
)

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

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "bootstrap: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "bootstrap: done"
