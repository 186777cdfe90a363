// Level backdrops, 512 x 512. Stand-ins until the scenery is drawn.

#include "Pictures.h"

namespace {

const std::vector<std::string> sources = {"Backdrops.cpp", "Pictures.h"};

void standIn(Canvas& canvas, Colour sky, Colour ground)
{
    cairo_t* cr = canvas.cr();
    setColour(cr, sky);
    cairo_paint(cr);
    setColour(cr, ground);
    cairo_rectangle(cr, 0, 380, 512, 132);
    cairo_fill(cr);
}

}  // namespace

void addBackdropRecipes(Recipes& recipes)
{
    struct Row {
        const char* name;
        Colour sky, ground;
    };
    const Row rows[] = {
        {"dark_dirt_background", rgb(40, 30, 26), rgb(40, 30, 26)},
        {"dead_woods", rgb(40, 46, 70), rgb(20, 20, 26)},
        {"dead_woods_afternoon", rgb(200, 150, 90), rgb(60, 40, 30)},
        {"dead_woods_daylight", rgb(150, 170, 180), rgb(60, 60, 50)},
        {"dead_woods_penumbra", rgb(30, 20, 30), rgb(10, 8, 10)},
    };
    for (const Row& row : rows)
        addPicture(recipes, std::string("./images/backgrounds/") + row.name + ".png", "backdrops", sources, row.name,
                   512, 512, [row](Canvas& c) { standIn(c, row.sky, row.ground); });
}
