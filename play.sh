#!/usr/bin/env bash
# Builds the game in Release and starts it from its data directory.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/tools/setup.sh" "$here/build/release" Release
cd "$here/build/release/game"
exec ./varrok
