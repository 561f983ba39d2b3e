#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# only those that are missing, through sudo when not run as root.
set -euo pipefail

packages=(
  cmake g++ make pkg-config      # the build
  libsdl2-dev                    # the window, sound and keys
  libpng-dev                     # screenshots of lullopy-sim
  hershey-fonts-data             # source of the stroked lyric font
  librsvg2-bin                   # pictures are drawn as SVG and rendered at build time
  libgtest-dev                   # unit tests
  xvfb xauth xdotool             # end-to-end tests of the real window
  sox                            # sound analysis in tests
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing Debian packages: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
