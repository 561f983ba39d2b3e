#!/usr/bin/env bash
# Builds the web page from a native build's stage (pictures and clips are
# made by native tools): scripts/web-build.sh [NATIVE_BUILD_DIR] [WEB_BUILD_DIR]
# The page is written to WEB_BUILD_DIR/site (default build/web/site).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
native=$(realpath -m "${1:-$root/build/default}")
web=$(realpath -m "${2:-${LULLOPY_WEB_BUILD:-$root/build/web}}")

if ! command -v emcmake >/dev/null || ! command -v em++ >/dev/null; then
  echo "web-build: Emscripten is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
# Debian's Emscripten finds its JavaScript tools (acorn) among Debian's
# Node.js modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Configured every time, so the page is always made from this native build.
emcmake cmake -S "$root/web" -B "$web" -DCMAKE_BUILD_TYPE=Release -DLULLOPY_NATIVE_BUILD_DIR="$native" >/dev/null
cmake --build "$web" -j"$(nproc)"
echo "web-build: the page is in $web/site"
