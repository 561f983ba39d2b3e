# Shared by the script tests: a scratch directory removed at exit, and
# failures counted so that one run reports every check that failed.
#   source "$(dirname "$0")/../check_lib.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# One check failed; the test goes on.
fail() {
    echo "FAIL $*" >&2
    failures=$((failures + 1))
}

# A check failed that the rest depends on.
stop() {
    echo "FAIL $*" >&2
    exit 1
}

# The end of a test: its status, and a line saying what passed.
finish() {
    [ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
    echo "$1: all passed"
}
