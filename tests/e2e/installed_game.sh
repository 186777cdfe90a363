# The game as players install it. `cmake --install` into a fresh prefix lays out the executable,
# every asset and level, a desktop entry, icons, a man page and AppStream metadata, and the
# desktop's own checkers accept them. Started from another directory with a fresh HOME, the
# installed game reads its data from the prefix and writes its files in ~/.local/share/varrok
# (or below XDG_DATA_HOME), nothing under the prefix and nothing where it was started. A file
# where that directory should be, or a log that cannot be a file there, stops it with one line and
# status 2, before it writes anything.
source "$(dirname "$0")/lib.bash"

[ -d "$build" ] || fail "no build directory given"
sources=$(cd "$(dirname "$0")/../.." && pwd)
prefix=$work/prefix
elsewhere=$work/elsewhere
export HOME=$work/home
unset XDG_DATA_HOME
mkdir -p "$HOME" "$elsewhere"
cmake --install "$build" --prefix "$prefix" >"$work/terminal.txt" 2>&1 || fail "cmake --install failed"
: >"$work/terminal.txt"

id=org.varrok.Varrok
for file in bin/varrok share/varrok/level1.lvl share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/man/man6/varrok.6; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done
[ -x "$prefix/bin/varrok" ] || fail "bin/varrok is not executable"
while read -r asset; do
    [ -f "$prefix/share/varrok/${asset#./}" ] || fail "not installed: $asset"
done <"$sources/tools/assetgen/manifest.txt"
[ ! -e "$prefix/share/varrok/test.lvl" ] || fail "the tests' level was installed"
for size in 48 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
    [ "$(identify -format '%w %h' "$icon" 2>&1)" = "$size $size" ] || fail "icon $icon is not $size x $size"
done
desktop-file-validate "$prefix/share/applications/$id.desktop" >&2 || fail "desktop-file-validate refused the desktop entry"
appstreamcli validate --no-net --strict "$prefix/share/metainfo/$id.metainfo.xml" >&2 ||
    fail "appstreamcli refused the metadata"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/varrok.6" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the man page has faults: $warnings"

# Every language: its catalog where gettext looks, its words in the menu entry and the metadata,
# and a man page whose NAME line whatis shows in that language.
english_name=$(grep -A1 '^\.SH NAME$' "$prefix/share/man/man6/varrok.6" | tail -n 1)
for lang in $(cat "$sources/po/LINGUAS"); do
    [ -f "$prefix/share/locale/$lang/LC_MESSAGES/varrok.mo" ] || fail "no $lang catalog installed"
    for key in Name GenericName Comment Keywords; do
        grep -q "^$key\[$lang\]=" "$prefix/share/applications/$id.desktop" || fail "the desktop entry has no $key[$lang]"
    done
    grep -q "<summary xml:lang=\"$lang\">" "$prefix/share/metainfo/$id.metainfo.xml" ||
        fail "the metadata has no $lang summary"
    page=$prefix/share/man/$lang/man6/varrok.6
    [ -f "$page" ] || fail "no $lang man page"
    name=$(grep -A1 '^\.SH NAME$' "$page" | tail -n 1)
    [[ $name == "varrok \- "* && $name != "$english_name" ]] || fail "the $lang man page's NAME line: $name"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "the $lang man page has faults: $warnings"
done
# The installed game finds its catalogs from where it lies: --help and a refusal on the terminal
# in the desktop's language.
english_usage=$("$prefix/bin/varrok" --help | head -n 1)
german_usage=$(LANG=de_DE.UTF-8 "$prefix/bin/varrok" --help | head -n 1)
[ -n "$german_usage" ] && [ "$german_usage" != "$english_usage" ] || fail "--help in German: $german_usage"
set +e
refusal=$(LANG=ru_RU.UTF-8 "$prefix/bin/varrok" --bogus 2>&1 >/dev/null | head -n 1)
set -e
LC_ALL=C.UTF-8 grep -qP '\p{Cyrillic}' <<<"$refusal" || fail "an unknown option refused in Russian: $refusal"

# Every file under the prefix with its size and time, to show that playing changed none of them.
snapshot() { (cd "$prefix" && find . -printf '%p %s %T@\n' | sort); }
installed=$(snapshot)

gamedir=$HOME/.local/share/varrok
(cd "$elsewhere" && exec "$prefix/bin/varrok") >>"$work/terminal.txt" 2>&1 &
pid=$!
start_level1
wait_for_log '^loadSoundBuffer\(\): Loading \./sounds/' 5
sleep 1
"$xclose" "$title" || fail "no window to close"
wait_for_exit
[ "$status" -eq 0 ] || fail "exit status $status"
[ "$(last_lines 1)" = "Log ended." ] || fail "last line: $(last_lines 1)"
grep -q 'FATAL' "$gamedir/log.txt" && fail "the installed game failed"
[ -s "$gamedir/profiler.txt" ] || fail "no profiler.txt in $gamedir"
[ "$(snapshot)" = "$installed" ] || fail "playing changed files under the prefix"
[ -z "$(ls -A "$elsewhere")" ] || fail "the game wrote where it was started: $(ls -A "$elsewhere")"

# XDG_DATA_HOME moves the game's directory; files named on the command line stay where the
# player named them, and the levels come from the prefix.
mkdir -p "$work/xdg"
set +e
(cd "$sources/tests/replays" && XDG_DATA_HOME=$work/xdg timeout 60 "$prefix/bin/varrok" --verify 1.rpl) >"$work/terminal.txt" 2>&1
status=$?
set -e
[ "$status" -eq 0 ] || fail "--verify of the installed game: status $status"
grep -qE '^1 runs, [0-9]+ frames, all hashes match$' "$work/terminal.txt" || fail "--verify said: $(cat "$work/terminal.txt")"
[ "$(tail -n 1 "$work/xdg/varrok/log.txt")" = "Log ended." ] || fail "no log below XDG_DATA_HOME"

# A file where the game's directory should be, and one where a parent of it should be.
refused() {
    local xdg=$1 blocker=$2 directory=$3
    rm -rf "$gamedir"
    echo "mine" >"$blocker"
    set +e
    output=$(cd "$elsewhere" && XDG_DATA_HOME=$xdg timeout 20 "$prefix/bin/varrok" 2>&1 >/dev/null)
    status=$?
    set -e
    [ "$status" -eq 2 ] || fail "with a file at $blocker: exit status $status"
    [ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || fail "with a file at $blocker, not one line: $output"
    [ "$output" = "varrok: cannot write the game's files in $directory: $blocker is not a directory" ] ||
        fail "with a file at $blocker: $output"
    [ "$(cat "$blocker")" = "mine" ] || fail "the file at $blocker was changed"
    rm -f "$blocker"
}
refused "" "$gamedir" "$gamedir"
refused "$work/xdg2" "$work/xdg2" "$work/xdg2/varrok"

# A directory where the log goes is named, with status 2 as for the directory itself.
rm -rf "$gamedir"
mkdir -p "$gamedir/log.txt"
set +e
output=$(cd "$elsewhere" && timeout 20 "$prefix/bin/varrok" 2>&1 >/dev/null)
status=$?
set -e
[ "$status" -eq 2 ] || fail "with a directory as log.txt: exit status $status: $output"
[ "$output" = "varrok: cannot write the game's files in $gamedir: $gamedir/log.txt is a directory" ] ||
    fail "with a directory as log.txt: $output"

# So is a link there that leads nowhere, which would otherwise end the game with the log's own
# line and status 1.
rm -rf "$gamedir"
mkdir -p "$gamedir"
ln -s "$work/gone/log.txt" "$gamedir/log.txt"
set +e
output=$(cd "$elsewhere" && timeout 20 "$prefix/bin/varrok" 2>&1 >/dev/null)
status=$?
set -e
[ "$status" -eq 2 ] || fail "with a dangling link as log.txt: exit status $status: $output"
[ "$output" = "varrok: cannot write the game's files in $gamedir: $gamedir/log.txt is a link to $work/gone/log.txt, which does not exist" ] ||
    fail "with a dangling link as log.txt: $output"
rm -rf "$gamedir"
[ -z "$(ls -A "$elsewhere")" ] || fail "the game wrote where it was started: $(ls -A "$elsewhere")"
[ "$(snapshot)" = "$installed" ] || fail "a refused start changed files under the prefix"
echo "PASS"
