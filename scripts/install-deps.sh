#!/bin/sh
# Installs the build and run dependencies on Debian 12 (as root, or through sudo). python3 runs the
# end-to-end check's arithmetic; libx11-dev serves the window's own frame updates and the process
# benchmarks; xwd (x11-apps) dumps the window for the presented-frames check; xdotool presses
# the keys of the keyboard-only check (scripts/keyboard-deal.sh) and drives the real window in the
# resize and full-screen check (scripts/check-window-frames.sh); clang-14 builds the fuzz targets.
set -e
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  build-essential cmake ninja-build pkg-config git \
  libgtest-dev libgmock-dev libbenchmark-dev \
  libsdl2-dev libsdl2-image-dev libpng-dev libsdl2-ttf-dev libsdl2-mixer-dev libfontconfig-dev \
  fonts-noto-cjk fonts-dejavu-core \
  xvfb xauth clang-format clang-14 libclang-rt-14-dev \
  python3 libx11-dev xdotool x11-apps
