#!/usr/bin/env bash
# The web page in Chromium: built from this build's stage, then driven by
# web/test/browser_test.mjs (screens, trace, keys, touch, clip, speaker
# timing). The page is built into build/web (LULLOPY_WEB_BUILD elsewhere).
set -euo pipefail
: "${STAGE:?STAGE names the native stage (CTest sets it)}"
root=$(cd "$(dirname "$0")/../.." && pwd)
exec "$root/scripts/web-test.sh" "$(dirname "$STAGE")"
