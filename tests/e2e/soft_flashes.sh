# The start menu's white blast as a new player sees it (the whole screen white) and with
# "soft_flashes = yes" in the settings file, where no frame comes near white.
source "$(dirname "$0")/lib.bash"

copy_data
file="$XDG_CONFIG_HOME/varrok/settings.ini"
mkdir -p "$(dirname "$file")"

# The brightest of the screenshots taken from the menu's start until its blast has faded.
brightest_blast() {
    rm -f "$work/log.txt"
    start_game
    wait_for_window
    wait_for_log '^loading \./images/screens/howto\.png$' 20
    local brightest=0 shots=0 now
    sleep 1.2
    while [ "$shots" -lt 30 ]; do
        shot blast
        now=$(brightness blast 800 600 0 0)
        brightest=$(awk -v a="$brightest" -v b="$now" 'BEGIN {print (b > a) ? b : a}')
        shots=$((shots + 1))
    done
    close_and_check
    echo "$brightest"
}

plain=$(brightest_blast)
awk -v b="$plain" 'BEGIN {exit !(b > 0.9)}' || fail "the blast as the game has it is not white: $plain"
echo "soft_flashes = yes" >"$file"
soft=$(brightest_blast)
awk -v b="$soft" 'BEGIN {exit !(b < 0.6)}' || fail "the softened blast is too bright: $soft"
echo "brightest: $plain as the game has it, $soft softened"
echo "PASS"
