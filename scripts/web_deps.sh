#!/usr/bin/env bash
# Builds the libraries the web front end links, from Debian's source packages, to WebAssembly with
# Debian's emscripten, into one prefix: Box2D, Recast/Detour, Dear ImGui (its core: the game draws
# its lists with its own GL painter), the stb implementations ImGui's font atlas and the screenshots
# use, and copies of the header-only libraries as installed. The window, input and sound are the
# game's own code on emscripten's html5.h and Web Audio, so no SDL is needed.
#
# Usage: scripts/web_deps.sh [DEPS_DIR]   (default build-web/deps)
# Each package is built once: a stamp naming its source version marks it done, so later runs only
# check. Sources go under DEPS_DIR/src, builds under DEPS_DIR/build, the result under DEPS_DIR/prefix.
# Needs the deb-src entry and emscripten that scripts/bootstrap.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."

deps="$(realpath -m "${1:-build-web/deps}")"
prefix="$deps/prefix"
mkdir -p "$deps/src" "$deps/build" "$prefix/include" "$prefix/lib"

# Debian's emscripten runs its JavaScript optimiser with the system's node modules.
export NODE_PATH=/usr/share/nodejs
if command -v ccache >/dev/null; then
  export EM_COMPILER_WRAPPER=ccache
fi
jobs="${SOIREE_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}"
web_flags="-O2"

# The unpacked source folder of Debian source package $1, fetched on first use; prints its path.
source_of() {
  local package="$1" version folder
  version="$(apt-cache showsrc "$package" 2>/dev/null | sed -n 's/^Version: //p' | head -n1)"
  if [ -z "$version" ]; then
    echo "web_deps: no source package \"$package\" in the apt lists (run scripts/bootstrap.sh)" >&2
    return 1
  fi
  folder="$deps/src/$package-$version"
  if [ ! -f "$folder/.unpacked" ]; then
    rm -rf "$folder" "$deps/src/fetch-$package"
    mkdir -p "$deps/src/fetch-$package"
    if ! (cd "$deps/src/fetch-$package" && apt-get source --download-only "$package=$version" >fetch.log 2>&1); then
      echo "web_deps: cannot fetch the source of $package $version:" >&2
      grep -E '^(E|Err):' "$deps/src/fetch-$package/fetch.log" >&2 || tail -n5 "$deps/src/fetch-$package/fetch.log" >&2
      return 1
    fi
    (cd "$deps/src/fetch-$package" && dpkg-source --no-check -x ./*.dsc "$folder" >/dev/null)
    rm -rf "$deps/src/fetch-$package"
    touch "$folder/.unpacked"
  fi
  echo "$folder"
}

# True when package $1 at source folder $2 is already built into the prefix.
built() { [ -f "$prefix/.built-$1-$(basename "$2")" ]; }
mark_built() { touch "$prefix/.built-$1-$(basename "$2")"; }

# Reports a failed step of package $1 with the end of its log $2.
failed() {
  echo "web_deps: building $1 failed; the log is $2" >&2
  tail -n 20 "$2" >&2
  return 1
}

# Configures, builds and installs the CMake project at $2 for package $1 with the options after.
cmake_package() {
  local package="$1" source="$2" log="$deps/build/$1.log"
  shift 2
  { emcmake cmake -S "$source" -B "$deps/build/$package" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_C_FLAGS="$web_flags" -DCMAKE_CXX_FLAGS="$web_flags" \
      -DBUILD_SHARED_LIBS=OFF "$@" &&
    cmake --build "$deps/build/$package" -j "$jobs" &&
    cmake --install "$deps/build/$package"; } >"$log" 2>&1 || failed "$package" "$log"
}

box2d="$(source_of box2d)"
if ! built box2d "$box2d"; then
  echo "web_deps: Box2D from $(basename "$box2d")"
  cmake_package box2d "$box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  mark_built box2d "$box2d"
fi

recast="$(source_of recastnavigation)"
if ! built recast "$recast"; then
  echo "web_deps: Recast/Detour from $(basename "$recast")"
  cmake_package recast "$recast" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
    -DRECASTNAVIGATION_EXAMPLES=OFF
  mark_built recast "$recast"
fi

# The header-only libraries as installed (stb, nlohmann/json, glm), copied into the prefix so
# nothing else of the host's include folder is seen.
for header in stb/stb_image_write.h nlohmann/json.hpp glm/glm.hpp; do
  folder="${header%%/*}"
  if [ ! -f "$prefix/include/$header" ]; then
    if [ ! -f "/usr/include/$header" ]; then
      echo "web_deps: /usr/include/$header is missing (run scripts/bootstrap.sh)" >&2
      exit 1
    fi
    cp -r "/usr/include/$folder" "$prefix/include/"
  fi
done

# Dear ImGui has no build of its own in Debian's source: its core, compiled as Debian's Makefile
# does (stb from the stb package), into one archive.
imgui="$(source_of imgui)"
if ! built imgui "$imgui"; then
  echo "web_deps: Dear ImGui from $(basename "$imgui")"
  out="$deps/build/imgui"
  log="$deps/build/imgui.log"
  rm -rf "$out" && mkdir -p "$out" "$prefix/include/imgui"
  objects=()
  : >"$log"
  for file in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp; do
    object="$out/$(basename "$file" .cpp).o"
    em++ $web_flags -std=c++17 -I"$imgui" -I"$prefix/include" \
      -DIMGUI_DISABLE_STB_RECT_PACK_IMPLEMENTATION -DIMGUI_STB_RECT_PACK_FILENAME='<stb/stb_rect_pack.h>' \
      -DIMGUI_DISABLE_STB_TRUETYPE_IMPLEMENTATION -DIMGUI_STB_TRUETYPE_FILENAME='<stb/stb_truetype.h>' \
      -c "$imgui/$file" -o "$object" >>"$log" 2>&1 || failed imgui "$log"
    objects+=("$object")
  done
  emar rcs "$prefix/lib/libimgui.a" "${objects[@]}"
  cp "$imgui"/imgui.h "$imgui"/imconfig.h "$imgui"/imgui_internal.h "$imgui"/imstb_textedit.h "$prefix/include/imgui/"
  mark_built imgui "$imgui"
fi

# The stb implementations Debian's libstb carries, compiled from the headers.
if [ ! -f "$prefix/lib/libstb.a" ]; then
  echo "web_deps: stb from /usr/include/stb"
  out="$deps/build/stb"
  mkdir -p "$out"
  printf '#define STB_TRUETYPE_IMPLEMENTATION\n#define STB_RECT_PACK_IMPLEMENTATION\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_rect_pack.h>\n#include <stb/stb_truetype.h>\n#include <stb/stb_image_write.h>\n' >"$out/stb.c"
  emcc $web_flags -I"$prefix/include" -c "$out/stb.c" -o "$out/stb.o"
  emar rcs "$prefix/lib/libstb.a" "$out/stb.o"
fi

echo "web_deps: libraries ready in $prefix"
