#!/usr/bin/env bash
# Shared set-up for play.sh and test.sh: Debian packages, then a CMake build.
# Usage: tools/setup.sh BUILD_DIR BUILD_TYPE [extra cmake args...]
set -euo pipefail

packages=(
  cmake make g++ clang pkg-config
  libsfml-dev libopenal-dev libgl-dev libgl1-mesa-dri libx11-dev libxext-dev libpixman-1-dev libsdl2-dev
  libcairo2-dev espeak-ng sox libsox-fmt-all fonts-dejavu-core gettext
  libgtest-dev libgmock-dev libbenchmark-dev libfreetype-dev
  xvfb xauth xdotool imagemagick x11-utils
  desktop-file-utils appstream man-db
  tesseract-ocr tesseract-ocr-deu tesseract-ocr-rus
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # The package lists of a fresh machine are empty; refresh them once.
    if ! apt-get install -y --no-install-recommends "${missing[@]}"; then
      apt-get update
      apt-get install -y --no-install-recommends "${missing[@]}"
    fi
  else
    echo "Missing Debian packages. Run as root:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
fi

build_dir=$1; build_type=$2; shift 2
cmake -S "$(dirname "$0")/.." -B "$build_dir" -DCMAKE_BUILD_TYPE="$build_type" "$@"
cmake --build "$build_dir" -j"$(nproc)"
