# The Debian packages as a player gets them: `apt-get install` puts varrok and varrok-data on
# this machine from the .deb files that packaging/build-deb.sh made (build/deb, or the folder
# in VARROK_DEB_DIR); the desktop's checkers accept the installed files; the game started from
# /usr/games in a window, with a fresh HOME, finds its data below /usr/share/games/varrok and
# writes only in ~/.local/share/varrok; and `apt-get purge` takes every file it brought back out
# of /usr. Skipped (status 77) without root, dpkg and apt-get, or without the packages.
source "$(dirname "$0")/lib.bash"

skip() {
    echo "SKIP: $*"
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "installing packages needs root"
command -v dpkg >/dev/null && command -v apt-get >/dev/null || skip "no dpkg or apt-get here"
sources=$(cd "$(dirname "$0")/../.." && pwd)
debs=$(cd "${VARROK_DEB_DIR:-$sources/build/deb}" 2>/dev/null && pwd) || debs=
shopt -s nullglob
game_deb=("$debs"/varrok_*.deb)
data_deb=("$debs"/varrok-data_*.deb)
shopt -u nullglob
[ -n "$debs" ] && [ ${#game_deb[@]} -eq 1 ] && [ ${#data_deb[@]} -eq 1 ] ||
    skip "no varrok and varrok-data packages in ${VARROK_DEB_DIR:-build/deb}: packaging/build-deb.sh makes them"
echo "testing ${game_deb[0]} and ${data_deb[0]}, built from commit $(cat "$debs/commit" 2>/dev/null || echo unknown)"

installed_packages() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 ~ /^.i/ { print $2 }' | LC_ALL=C sort; }
usr_files() { find /usr -xdev | LC_ALL=C sort; }
for package in varrok varrok-data; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' &&
        fail "$package is installed already; the test would take it away"
done
installed_packages >"$work/packages-before"
usr_files >"$work/usr-before"

export DEBIAN_FRONTEND=noninteractive
# Whatever the test installed goes again, the packages it pulled in too, whichever way it ends.
purge_added() {
    local added
    added=$(installed_packages | LC_ALL=C comm -13 "$work/packages-before" -)
    [ -z "$added" ] || apt-get purge -y $added >>"$work/apt.txt" 2>&1
}
trap 'purge_added || true; cleanup' EXIT
apt-get install -y --no-install-recommends "${game_deb[0]}" "${data_deb[0]}" >"$work/apt.txt" 2>&1 ||
    fail "apt-get install failed: $(tail -n 20 "$work/apt.txt")"

id=org.varrok.Varrok
data=/usr/share/games/varrok
[ -x /usr/games/varrok ] || fail "no /usr/games/varrok"
[ "$(dpkg -S /usr/games/varrok)" = "varrok: /usr/games/varrok" ] || fail "/usr/games/varrok: $(dpkg -S /usr/games/varrok)"
while read -r asset; do
    [ -f "$data/${asset#./}" ] || fail "not installed: $data/${asset#./}"
done <"$sources/tools/assetgen/manifest.txt"
[ -f "$data/level1.lvl" ] && [ -f "$data/credits.lvl" ] || fail "the levels are missing in $data"
[ ! -e "$data/test.lvl" ] || fail "the tests' level was installed"
[ -L "$data/fonts/abcde.fgh" ] || fail "the caption font is a copy, not the system's DejaVu Sans"
for size in 48 128 256; do
    icon=/usr/share/icons/hicolor/${size}x$size/apps/$id.png
    [ "$(identify -format '%w %h' "$icon" 2>&1)" = "$size $size" ] || fail "icon $icon is not $size x $size"
done
desktop-file-validate /usr/share/applications/$id.desktop >&2 || fail "desktop-file-validate refused the desktop entry"
appstreamcli validate --no-net --strict /usr/share/metainfo/$id.metainfo.xml >&2 || fail "appstreamcli refused the metadata"
[ "$(man -w 6 varrok)" = /usr/share/man/man6/varrok.6.gz ] || fail "man finds no varrok(6)"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings 6 varrok 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the man page has faults: $warnings"
for package in varrok varrok-data; do
    [ -f /usr/share/doc/$package/copyright ] || fail "no copyright file for $package"
done

# Played from elsewhere by a new player, it reads the installed data and changes none of it.
snapshot() { find "$data" -printf '%p %s %T@\n' | sort; }
before_play=$(snapshot)
export HOME=$work/home
unset XDG_DATA_HOME
elsewhere=$work/elsewhere
mkdir -p "$HOME" "$elsewhere"
gamedir=$HOME/.local/share/varrok
(cd "$elsewhere" && exec /usr/games/varrok --windowed) >>"$work/terminal.txt" 2>&1 &
pid=$!
start_level1
wait_for_log '^loadSoundBuffer\(\): Loading \./sounds/' 5
sleep 1
close_and_check
! grep -q 'FATAL' "$gamedir/log.txt" || fail "the installed game failed"
[ -s "$gamedir/profiler.txt" ] || fail "no profiler.txt in $gamedir"
[ "$(snapshot)" = "$before_play" ] || fail "playing changed files below $data"
[ -z "$(ls -A "$elsewhere")" ] || fail "the game wrote where it was started: $(ls -A "$elsewhere")"

apt-get purge -y varrok varrok-data >>"$work/apt.txt" 2>&1 || fail "apt-get purge failed: $(tail -n 20 "$work/apt.txt")"
purge_added
installed_packages | cmp -s - "$work/packages-before" || fail "packages left installed: $(installed_packages | comm -13 "$work/packages-before" -)"
left=$(usr_files | LC_ALL=C diff "$work/usr-before" - || true)
[ -z "$left" ] || fail "/usr differs after the purge: $left"
echo "PASS"
