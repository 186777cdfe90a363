# The catalogs as translators leave them: the template holds every text the sources mark, every
# language translates every one of them, nothing fuzzy, and each translation keeps the
# placeholders of its English text.
# Usage: catalogs.sh SOURCE_DIR TEMPLATE_AS_BUILT
set -euo pipefail
src=$1
built=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

# The build gathers the marked texts afresh; the committed template must hold the same ones.
# Where each text lies in the sources may move without a change of the template.
diff <(grep -v '^#:' "$src/po/varrok.pot") <(grep -v '^#:' "$built") >&2 ||
    fail "po/varrok.pot is not what the sources mark: run cmake --build BUILD --target update-po"

for lang in $(cat "$src/po/LINGUAS"); do
    po=$src/po/$lang.po
    # --check also compares every c-format text's placeholders with its English.
    stats=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1) || fail "$lang.po: $stats"
    [[ $stats =~ ^[0-9]+\ translated\ messages?\.$ ]] || fail "$lang.po: $stats"
    # Every text of the template, none left out.
    LC_ALL=C msgcmp "$po" "$src/po/varrok.pot" >&2 || fail "$lang.po lacks texts of the template"
    echo "$lang: $stats"
done
