#!/usr/bin/env bash
# Builds the web page and tests it in Chromium (web/test/browser_test.mjs):
#   scripts/web-test.sh [NATIVE_BUILD_DIR] [WEB_BUILD_DIR]
# Needs a native build (its stage has lullopy-sim, the pictures and clips),
# Emscripten, Chromium and web/test's packages (scripts/install-deps.sh
# installs them all). Fails, never skips, when any of them is missing.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
native=$(realpath -m "${1:-$root/build/default}")
web=$(realpath -m "${2:-${LULLOPY_WEB_BUILD:-$root/build/web}}")

if [ ! -x "$native/stage/lullopy-sim" ]; then
  echo "web-test: no native build in $native (make build)" >&2
  exit 1
fi
if [ ! -d "$root/web/test/node_modules/playwright-core" ]; then
  echo "web-test: web/test has no node_modules (scripts/install-deps.sh runs npm ci there)" >&2
  exit 1
fi
if ! command -v chromium >/dev/null && [ -z "${CHROMIUM:-}" ]; then
  echo "web-test: Chromium is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

"$root/scripts/web-build.sh" "$native" "$web"
cd "$root/web/test"
node browser_test.mjs --site "$web/site" --stage "$native/stage" --out "$web/test-output"
