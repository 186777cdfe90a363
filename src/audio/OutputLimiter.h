// Sounds near the hero can pile up past full scale (a barrel chain going off beside him while
// he fires); the audio library's output limiter turns the whole mix down for that moment
// instead of letting it clip. Integer outputs have it on already, float outputs do not.
#pragma once

// Switches the limiter on for the device the game's sounds play on; call once that device
// exists. Says in the log whether it could.
void limitAudioOutput();
