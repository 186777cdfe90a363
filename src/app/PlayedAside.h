// A level played beside the game rather than as its level (a record checked, a demo shown):
// unheard, and with what the game keeps in globals between its levels as it was afterwards.
#pragma once

#include "app/Globals.h"
#include "audio/AudioSettings.h"

class PlayedAside {
public:
    PlayedAside() : sound_(soundEnabled), bossKilled_(bossKilled), difficulty_(difficultyFactor), kills_(totalKills)
    {
        soundEnabled = false;
        bossKilled = false;
    }
    ~PlayedAside()
    {
        soundEnabled = sound_;
        bossKilled = bossKilled_;
        difficultyFactor = difficulty_;
        totalKills = kills_;
    }
    PlayedAside(const PlayedAside&) = delete;
    PlayedAside& operator=(const PlayedAside&) = delete;

private:
    bool sound_, bossKilled_;
    float difficulty_;
    int kills_;
};
