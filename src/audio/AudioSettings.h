// Where the ear is and how sounds fall off with distance: the listener hovers above the
// player, sources lie in the level's plane.
#pragma once

extern float listenerDepth;  // listener's height above the level plane, world pixels
extern float attenuation;    // given to each pool voice when the pool is created
extern float minDistance;    // likewise; sources closer than this play at full loudness
extern float listenerX;      // the player's position, copied every frame of a level
extern float listenerY;
extern bool soundEnabled;    // false plays nothing: checking replays runs silent
extern float musicVolume;    // the player's setting, percent of each track's own loudness
extern float effectsVolume;  // the same for every other sound

// Nothing is played from now on, and the audio library opens no sound card: checking replays and
// the bot run where there may be none, and would fill the terminal with its complaints. Call
// before the first sound buffer is made.
void silenceSound();

// A sound's volume (0 to 100) as the player's effects setting makes it.
float effectVolume(float volume);
// A track's volume as the player's music setting makes it.
float musicTrackVolume(float volume);

// The values of a running level: everything within 300 pixels of the player is at full loudness.
void setLevelAudioSettings();

// Puts the listener above (x, y); called every frame of a level.
void moveListener(float x, float y);

// Back to neutral values at the end of a level.
void resetAudioSettings();
