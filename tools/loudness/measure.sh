#!/usr/bin/env bash
# Prints the loudness of every sound and music file of a data directory, measured by
# ffmpeg's EBU R128 meter: integrated loudness (I), the loudest 400 ms (M max), and the
# sample and true peaks of the decoded file. Short effects have no integrated loudness of
# their own, so every file is padded with half a second of silence before it is measured.
#
#   tools/loudness/measure.sh DATA_DIR [MANIFEST]
set -euo pipefail
data=${1:?usage: measure.sh DATA_DIR [MANIFEST]}
here=$(cd "$(dirname "$0")" && pwd)
manifest=${2:-$here/../assetgen/manifest.txt}
command -v ffmpeg >/dev/null || { echo "measure.sh needs ffmpeg (apt-get install ffmpeg)" >&2; exit 1; }

family() {
  case $1 in
    ./music/*) echo music ;;
    ./sounds/bullets/* | ./sounds/explosions/* | ./sounds/misc/* | ./sounds/menu/nuke.ogg | \
    ./sounds/actors/darkguild/lightning.ogg | ./sounds/actors/bitter/gore.ogg) echo effect ;;
    *) echo voice ;;
  esac
}

printf '%-52s %-7s %8s %8s %8s %8s\n' file family I M_max peak true_pk
grep -E '^\./(sounds|music)/' "$manifest" | while read -r path; do
  ffmpeg -nostats -hide_banner -nostdin -i "$data/$path" -af "apad=pad_dur=0.5,ebur128=peak=sample+true:framelog=info" \
      -f null - 2>&1 | awk -v file="${path#./}" -v family="$(family "$path")" '
    / M: / { for (i = 1; i <= NF; ++i) if ($i == "M:" && $(i + 1) ~ /^-?[0-9.]+$/ && (max == "" || $(i + 1) + 0 > max + 0)) max = $(i + 1) }
    /Integrated loudness:/ { section = "I" }
    /Sample peak:/ { section = "sample" }
    /True peak:/ { section = "true" }
    section == "I" && $1 == "I:" { integrated = $2 }
    section == "sample" && $1 == "Peak:" { sample = $2 }
    section == "true" && $1 == "Peak:" { truePeak = $2 }
    END { printf "%-52s %-7s %8s %8s %8s %8s\n", file, family, integrated, max, sample, truePeak }'
done
