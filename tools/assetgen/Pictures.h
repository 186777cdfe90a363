// Helpers for registering picture recipes.
#pragma once

#include "Canvas.h"
#include "Recipe.h"
#include "Words.h"

#include <functional>
#include <string>
#include <vector>

// Adds a picture recipe: a canvas of w x h is created, `draw` paints it, and it is saved.
inline void addPicture(Recipes& recipes, const std::string& path, const std::string& family,
                       const std::vector<std::string>& sources, const std::string& params, int w, int h,
                       std::function<void(Canvas&)> draw)
{
    recipes.push_back({path, family, withCore(pictureCore, sources),
                       params + " " + std::to_string(w) + "x" + std::to_string(h),
                       [w, h, draw](const std::filesystem::path& out) {
                           Canvas canvas(w, h);
                           draw(canvas);
                           canvas.save(out);
                       }});
}

// A picture with words on it, once in every language: "./images/de/..." beside the English one,
// drawn with that language's words (see Words.h).
inline void addPictureInEveryLanguage(Recipes& recipes, const std::string& path, const std::string& family,
                                      std::vector<std::string> sources, const std::string& params, int w, int h,
                                      std::function<void(Canvas&)> draw)
{
    sources.insert(sources.end(), {"Words.cpp", "Words.h"});
    for (const std::string& language : languages()) {
        const bool english = language == "en";
        addPicture(recipes, localisedPath(path, language), english ? family : family + " " + language, sources,
                   english ? params : params + " " + language + " " + catalogStamp(language), w, h,
                   [draw, language](Canvas& canvas) {
                       Speaking speaking(language);
                       draw(canvas);
                   });
    }
}
