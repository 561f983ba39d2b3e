#!/usr/bin/env bash
# Installs the Debian packages that building and running (install-deps.sh
# run) or also testing (install-deps.sh, or install-deps.sh test) need, only
# those that are missing, through sudo when not run as root.
set -euo pipefail

purpose=${1:-test}
case "$purpose" in
  run|test) ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

packages=(
  cmake g++ make pkg-config      # the build
  libsdl2-dev                    # the window, sound and keys
  libpulse-dev                   # sound through a PulseAudio (or PipeWire) server
  libpng-dev                     # screenshots of lullopy-sim
  hershey-fonts-data             # source of the stroked lyric font
  librsvg2-bin                   # pictures are drawn as SVG and rendered at build time
  libgtest-dev                   # unit tests (the build configures them)
)
test_packages=(
  libbenchmark-dev               # benchmarks (make bench)
  xvfb xauth xdotool             # end-to-end tests of the real window
  sox                            # sound analysis in tests
  pulseaudio pulseaudio-utils    # a private sound server for the sound tests and measurements
  time procps                    # peak memory and process checks in tests
  clang-14 libclang-rt-14-dev    # the fuzz preset: libFuzzer and the sanitizers
  dpkg-dev fakeroot              # the Debian package (dpkg-shlibdeps) and its test
  desktop-file-utils groff-base  # checks of the menu entry and the manual page
  ffmpeg                         # the sing-along video and its test
  emscripten node-acorn          # the web page (acorn: Emscripten's JavaScript optimiser)
  chromium                       # the web page's browser test
)
[ "$purpose" = test ] && packages+=("${test_packages[@]}")

# The browser test's own packages (playwright-core), from web/test's lock file.
install_web_test_packages() {
  local dir
  dir="$(cd "$(dirname "$0")/.." && pwd)/web/test"
  [ -f "$dir/package-lock.json" ] || return 0
  [ -d "$dir/node_modules/playwright-core" ] && return 0
  echo "Installing the browser test's npm packages in $dir"
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  [ "$purpose" = run ] || install_web_test_packages
  exit 0
fi

echo "Installing Debian packages: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
[ "$purpose" = run ] || install_web_test_packages
