// Full-screen pictures (menus, how-to, statistics) and the logos. Stand-ins.

#include "Pictures.h"

namespace {

const std::vector<std::string> sources = {"Screens.cpp", "Pictures.h"};

void standIn(Canvas& canvas, const std::string& title, bool opaque)
{
    cairo_t* cr = canvas.cr();
    if (opaque) {
        setColour(cr, rgb(30, 20, 20));
        cairo_paint(cr);
    }
    letter(cr, title, canvas.width() / 2.0, canvas.height() / 2.0, 48, 0.5, Lettering{});
}

}  // namespace

void addScreenRecipes(Recipes& recipes)
{
    struct Row {
        const char* name;
        const char* title;
        bool opaque;
    };
    const Row rows[] = {
        {"difficulty", "F1 F2", false},        {"difficulty_badass", "F1 F2 F3", false},
        {"howto", "HOW TO", false},            {"level_end_stats", "LEVEL DONE", true},
        {"level_end_stats_cheats", "CHEATER", true}, {"level_failure", "YOU DIED", true},
        {"nuke_bg", "", true},                 {"start_exit", "THE VARROK", false},
    };
    for (const Row& row : rows)
        addPicture(recipes, std::string("./images/screens/") + row.name + ".png", "screens", sources, row.name, 800, 600,
                   [row](Canvas& c) { standIn(c, row.title, row.opaque); });
    for (const char* logo : {"fasko", "harvulon", "wendrel"}) {
        const std::string name = logo;
        addPicture(recipes, "./images/logos/" + name + ".png", "logos", sources, name, 480, 240,
                   [name](Canvas& c) { standIn(c, name, false); });
    }
}
