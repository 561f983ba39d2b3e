#!/usr/bin/env bash
# The README's screenshots: the title, the menu and the closing screen of a
# few songs, each the last screen of a lullopy-sim run (--screenshot).
#   docs/screenshots/make.sh [STAGE_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
stage=${1:-$here/../../build/default/stage}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot NAME KEYS: the run stops where the keys run out (status 3).
shot() {
    local status=0
    (cd "$work" && "$stage/lullopy-sim" --keys "$2" --screenshot "$here/$1.png" >/dev/null 2>&1) || status=$?
    [ "$status" -eq 3 ] || { echo "$1: lullopy-sim ended with status $status" >&2; exit 1; }
    echo "$1.png"
}
shot title ""
shot menu "a"
shot baa "a 1"
shot hickory "a 3"
shot london "a 7"
shot mulberry "a 9"
