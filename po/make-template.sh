#!/usr/bin/env bash
# Writes the template of every text the player reads or hears, as the sources mark them: the
# game's and the asset tool's code, the desktop entry, the AppStream metadata and the man page.
# Usage: po/make-template.sh SOURCE_DIR OUT_FILE
set -euo pipefail
src=$1
out=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$src"

common=(--from-code=UTF-8 --add-comments=TRANSLATORS: --sort-by-file --package-name=varrok
        --msgid-bugs-address=maintainers@users.noreply.c-seed-1d646540.example)
find src tools/assetgen -name '*.cpp' -o -name '*.h' | LC_ALL=C sort > "$scratch/files"
xgettext "${common[@]}" -L C++ --keyword=_ --keyword=N_ --keyword=C_:1c,2 --keyword=NC_:1c,2 --keyword=P_:1,2 \
  --flag=formatted:1:c-format -f "$scratch/files" -o "$scratch/code.pot"
xgettext "${common[@]}" -L Desktop -k -kName -kGenericName -kComment -kKeywords \
  packaging/org.varrok.Varrok.desktop -o "$scratch/desktop.pot"
xgettext "${common[@]}" packaging/org.varrok.Varrok.metainfo.xml -o "$scratch/metainfo.pot"
xgettext "${common[@]}" -L Shell packaging/localise-man.sh -o "$scratch/man.pot"
msgcat --use-first "$scratch"/code.pot "$scratch"/desktop.pot "$scratch"/metainfo.pot "$scratch"/man.pot \
  -o "$scratch/all.pot"
# No date: the template changes only when a text does.
sed -e '/^"POT-Creation-Date: /d' -e 's/charset=CHARSET/charset=UTF-8/' "$scratch/all.pot" > "$out"
