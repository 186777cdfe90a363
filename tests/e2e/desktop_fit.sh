# Full screen on desktops of other sizes than the picture: the menu and level 1 scaled as large
# as they fit, centred between black bars, and the crosshair under the pointer.
source "$(dirname "$0")/desktop.bash"

check_screen 1920x1080
check_screen 1280x1024
echo "PASS"
