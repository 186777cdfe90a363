// How loud the game's sounds are made: the loudness targets of each family, measured the
// way EBU R128 measures broadcast sound (ITU-R BS.1770: K-weighted, 400 ms blocks, gated),
// and the leveller that brings a sound to its target. The game plays the mix 6 dB under these
// levels with the audio library's limiter behind it (src/audio/OutputLimiter.cpp), so that
// many effects at once stay clear of full scale.
#pragma once

#include "Sound.h"

enum class LoudnessMeasure {
    integrated,    // the whole sound, gated: for music and speech
    momentaryMax,  // the loudest 400 ms: for short effects, whose length is mostly decay
};

struct LoudnessTarget {
    LoudnessMeasure measure;
    double lufs;
    double ceilingDb;  // sample peak; the encoder overshoots a little, so it stays clear of 0
};

// The game plays music at volume 55 to 65 and the hero's lines at 58 (38 for the level start),
// so voices sit 8 LU over the music here to stay clearly over it in play. Effects are set by
// their loudest moment, a little under the loudest moments of speech, and shots, heard over
// and over, a little under the rest (their offsets are in the effects' table).
//
//                                         measure                        target  ceiling
inline constexpr LoudnessTarget musicLoudness{LoudnessMeasure::integrated, -24, -1.5};
inline constexpr LoudnessTarget voiceLoudness{LoudnessMeasure::integrated, -16, -1.5};
inline constexpr LoudnessTarget effectLoudness{LoudnessMeasure::momentaryMax, -16, -1.5};

// LUFS; a sound shorter than one block is measured as if padded with silence to it.
double integratedLoudness(const Sound& sound);
double momentaryMaxLoudness(const Sound& sound);
double loudness(const Sound& sound, LoudnessMeasure measure);

// Brings the sound to its target plus `offsetLu`, keeping its peaks under the ceiling.
void levelTo(Sound& sound, const LoudnessTarget& target, double offsetLu = 0);
