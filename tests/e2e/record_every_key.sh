# Every key of a full keyboard pressed in a recorded level, Num Lock, Caps Lock, Print, Scroll
# Lock and the media keys (which the game has no name for) among them, the keypad with Num Lock
# on and off, then again in the editor: the recording verifies.
source "$(dirname "$0")/lib.bash"

copy_data

# A 105-key PC keyboard and its media keys; P (pause), Page Down (give up), End (the exit),
# Escape and F12 (the editor) come last, on their own.
locks=(Num_Lock Caps_Lock Print Sys_Req Scroll_Lock Pause Break)
media=(XF86AudioRaiseVolume XF86AudioLowerVolume XF86AudioMute XF86AudioPlay XF86AudioStop XF86AudioPrev
       XF86AudioNext XF86AudioMedia XF86HomePage XF86Mail XF86Search XF86Calculator XF86MyComputer XF86Favorites
       XF86Back XF86Forward XF86Reload XF86WWW XF86Explorer XF86Eject)
keypad=(KP_0 KP_1 KP_2 KP_3 KP_4 KP_5 KP_6 KP_7 KP_8 KP_9 KP_Decimal KP_Divide KP_Multiply KP_Subtract KP_Add
        KP_Enter KP_Equal KP_Separator)
keypad_unlocked=(KP_Insert KP_End KP_Down KP_Next KP_Left KP_Begin KP_Right KP_Home KP_Up KP_Prior KP_Delete)
main=(F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11
      grave 1 2 3 4 5 6 7 8 9 0 minus equal BackSpace
      Tab q w e r t y u i o bracketleft bracketright backslash
      a s d f g h j k l semicolon apostrophe Return
      Shift_L less z x c v b n m comma period slash Shift_R
      Control_L Super_L Alt_L space Alt_R ISO_Level3_Shift Super_R Menu Control_R
      Insert Home Prior Delete Up Left Down Right)

# Presses and lets go of each key in turn.
press() {
    local args=()
    for key in "$@"; do
        args+=(keydown "$key" keyup "$key")
    done
    xdotool "${args[@]}"
}

start_game --record session.rpl --editor
start_level1
sleep 2.5
press "${locks[@]}" "${media[@]}"
press "${keypad[@]}"          # Num Lock on, Caps Lock on
press "${main[@]}"
press Num_Lock Caps_Lock
press "${keypad[@]}"          # keypads that bring their own Num Lock along
press "${main[@]}"
sleep 0.5
press p
sleep 0.5
press p
sleep 0.5
# The editor takes every key as its own (S saves a copy of the level).
press F12
sleep 0.5
press "${locks[@]}" "${media[@]}" "${keypad[@]}" Num_Lock "${keypad[@]}" "${keypad_unlocked[@]}"
press F12
sleep 0.5
press "${keypad_unlocked[@]}" Next End Escape
wait_for_count '^loading \./images/screens/start_exit\.png$' 2 10
close_and_check

game_says --verify session.rpl
[ "$status" -eq 0 ] || fail "the recording of every key does not verify (exit $status): $said"
echo "$said" | grep -qE '^[0-9]+ runs, [0-9]+ frames, all hashes match$' || fail "summary: $said"
echo "every key: $said"
echo "PASS"
