// One output file of the asset tool and how to make it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct Recipe {
    std::string path;                  // as the game names it, "./images/..."
    std::string family;                // groups pictures on one contact sheet; empty for sounds
    std::vector<std::string> sources;  // tool source files whose text shapes this output
    std::string params;                // everything else that tells this output from its siblings
    std::function<void(const std::filesystem::path& out)> make;
};

using Recipes = std::vector<Recipe>;

// The tool's files every picture depends on.
extern const std::vector<std::string> pictureCore;
// The tool's files every sound depends on.
extern const std::vector<std::string> soundCore;

std::vector<std::string> withCore(const std::vector<std::string>& core, std::vector<std::string> own);

// A line about how an output is laid out, printed only when asked for (--labels); any worker may call it.
void reportLayout(const std::string& line);

// Each family adds its recipes.
void addActorRecipes(Recipes& recipes);
void addHeroRecipes(Recipes& recipes);
void addBlockRecipes(Recipes& recipes);
void addBackdropRecipes(Recipes& recipes);
void addItemRecipes(Recipes& recipes);
void addHudRecipes(Recipes& recipes);
void addScreenRecipes(Recipes& recipes);
void addCutsceneRecipes(Recipes& recipes);
void addSpeechRecipes(Recipes& recipes);
void addEffectRecipes(Recipes& recipes);
void addMusicRecipes(Recipes& recipes);
void addFontRecipes(Recipes& recipes);

// The desktop's icons: not game data, so made apart from the manifest's files, into a folder of their own.
void addIconRecipes(Recipes& recipes);
