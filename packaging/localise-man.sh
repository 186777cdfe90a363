#!/usr/bin/env bash
# Writes the man page of one language: the page as it is, its NAME line in that language, so
# that whatis and apropos answer in it.
# Usage: packaging/localise-man.sh MAN_PAGE CATALOG_DIR LANGUAGE OUT_FILE
set -euo pipefail
page=$1
lang=$3
out=$4
export TEXTDOMAINDIR=$2 TEXTDOMAIN=varrok LANGUAGE=$lang LC_ALL=C.UTF-8
# TRANSLATORS: the man page's one line about the game, after "varrok -"; lower case, no full stop.
name=$(gettext "side-scrolling action game")
[ -n "$name" ] || { echo "localise-man.sh: no NAME line for $lang" >&2; exit 1; }
# Through the environment, as awk -v would take a backslash in it for an escape.
NAME_LINE=$name awk 'after_name { print "varrok \\- " ENVIRON["NAME_LINE"]; after_name = 0; next }
                     /^\.SH NAME$/ { after_name = 1 } { print }' "$page" > "$out.part"
mv "$out.part" "$out"
