// Cutscene pictures, 640 x 480 (shown at 0.8). Stand-ins.

#include "Pictures.h"

namespace {

const std::vector<std::string> sources = {"Cutscenes.cpp", "Pictures.h"};

}  // namespace

void addCutsceneRecipes(Recipes& recipes)
{
    for (const char* name : {"babes", "intro0", "intro1", "intro2", "intro3", "intro4", "intro5"}) {
        const std::string n = name;
        addPicture(recipes, "./images/cutscenes/" + n + ".png", "cutscenes", sources, n, 640, 480, [n](Canvas& c) {
            setColour(c.cr(), rgb(50, 30, 30));
            cairo_paint(c.cr());
            letter(c.cr(), n, 320, 240, 40, 0.5, Lettering{});
        });
    }
}
