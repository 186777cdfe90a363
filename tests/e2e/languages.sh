# The game in the player's language: German from the desktop's LANG, Russian from the settings
# file. The start menu, the settings screen and the first cutscene show that language's pictures
# and the catalog's words, read back from screenshots; the narrator speaks that language's
# recording. Screenshots are kept in $E2E_SHOTS when that is set.
source "$(dirname "$0")/lib.bash"

command -v tesseract >/dev/null || fail "tesseract is not installed (tools/setup.sh installs it)"
copy_data
keep() { [ -n "${E2E_SHOTS:-}" ] && mkdir -p "$E2E_SHOTS" && cp "$work/$1.png" "$E2E_SHOTS/" || true; }

# The catalog's word for an English text, as the game's own catalogs have it.
catalog() {
    LANGUAGE=$1 LC_ALL=C.UTF-8 TEXTDOMAINDIR="$(dirname "$game")/locale" gettext -d varrok -- "$2"
}

# The words read off a screenshot (or a part "WxH+X+Y" of it), lower case, one a line. Pale
# letters on dark ground read best turned dark on light and enlarged.
read_words() {
    convert "$work/$1.png" ${3:+-crop "$3" +repage} -colorspace Gray -negate -resize 200% "$work/$1-read.png"
    tesseract "$work/$1-read.png" - -l "$2" 2>/dev/null | tr '[:upper:]' '[:lower:]' | tr -cs '[:alnum:]' '\n' |
        grep -v '^$' || true
}

# Every word of at least four letters of the catalog's text must be read off the screenshot.
expect_words() {
    local shot=$1 ocr=$2 language=$3 english=$4 area=${5:-}
    local text words missing=()
    text=$(catalog "$language" "$english")
    [ "$text" != "$english" ] || fail "the $language catalog has no words for \"$english\""
    words=$(read_words "$shot" "$ocr" "$area")
    for word in $(echo "$text" | tr '[:upper:]' '[:lower:]' | tr -cs '[:alnum:]' '\n'); do
        [ "${#word}" -ge 4 ] || continue
        grep -qxF "$word" <<<"$words" || missing+=("$word")
    done
    [ ${#missing[@]} -eq 0 ] || fail "$shot: \"$text\" is not on the screen (missing: ${missing[*]}; read: $(echo $words))"
}

play_in() {
    local language=$1 ocr=$2
    start_game --windowed
    wait_for_window
    wait_for_menu
    grep -q "^main(): speaking $language " "$work/log.txt" || fail "the game does not speak $language"
    grep -q "^loading \./images/$language/screens/start_exit\.png$" "$work/log.txt" ||
        fail "the start menu is not the $language picture"
    shot "menu_$language"
    keep "menu_$language"
    # The menu's entries, from the picture the asset tool drew with the catalog.
    expect_words "menu_$language" "$ocr" "$language" "Settings" "370x355+400+200"
    expect_words "menu_$language" "$ocr" "$language" "New game" "370x355+400+200"

    xdotool key o
    wait_for_log "^loading \./images/$language/screens/settings\.png$" 10
    sleep 0.5
    shot "settings_$language"
    keep "settings_$language"
    # The rows the game writes itself, from the catalog.
    expect_words "settings_$language" "$ocr" "$language" "Music volume" "240x400+100+115"
    expect_words "settings_$language" "$ocr" "$language" "Language" "240x400+100+115"
    xdotool key Escape
    sleep 0.5

    xdotool key space
    sleep 0.5
    xdotool key F1
    wait_for_log "^loadImage\(\): Loading \./images/$language/cutscenes/intro0\.png$" 10
    # The narrator's recording of that language.
    wait_for_log "^loadSoundBuffer\(\): Loading \./sounds/$language/cutscenes/intro0\.ogg$" 10
    sleep 2.5
    shot "cutscene_$language"
    keep "cutscene_$language"
    expect_words "cutscene_$language" "$ocr" "$language" "Once upon a time, there was a varrok," "800x170+0+430"
    close_and_check
}

# German from the desktop: a locale that need not even be installed.
export LANG=de_DE.UTF-8
play_in de deu

# Russian from the settings file, over the desktop's German.
mkdir -p "$XDG_CONFIG_HOME/varrok"
printf 'language = ru\n' > "$XDG_CONFIG_HOME/varrok/settings.ini"
rm -f "$work/log.txt"
play_in ru rus

# Switched on the settings screen, the words change at once, and the file keeps the choice.
rm -f "$work/log.txt"
start_game --windowed
wait_for_window
wait_for_menu
xdotool key o
wait_for_log '^loading \./images/ru/screens/settings\.png$' 10
for _ in 1 2 3 4 5 6 7; do xdotool key Down; done
xdotool key Right Right   # past the system's language (German here) to English
sleep 0.5
shot settings_switched
keep settings_switched
grep -qx 'language = en' "$XDG_CONFIG_HOME/varrok/settings.ini" || fail "the choice was not kept: $(cat "$XDG_CONFIG_HOME/varrok/settings.ini")"
words=$(read_words settings_switched eng "240x400+100+115")
grep -qx 'music' <<<"$words" && grep -qx 'volume' <<<"$words" || fail "the rows are not English after the switch: $(echo $words)"
grep -q '^loading \./images/screens/settings\.png$' "$work/log.txt" || fail "the screen's own picture did not change"
xdotool key Escape
wait_for_count '^loading \./images/screens/start_exit\.png$' 1 10
close_and_check
