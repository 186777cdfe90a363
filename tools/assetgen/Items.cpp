// Bullets, power-ups, particles, explosions, the crosshair and the barrel. Stand-ins.

#include "Pictures.h"

#include <algorithm>

namespace {

const std::vector<std::string> sources = {"Items.cpp", "Pictures.h"};

void blob(Canvas& canvas, Colour colour)
{
    cairo_t* cr = canvas.cr();
    inked(cr, [&] { pathEllipse(cr, {canvas.width() / 2.0, canvas.height() / 2.0}, canvas.width() / 2.0 - 1.5, canvas.height() / 2.0 - 1.5); }, colour);
}

void sheet(Canvas& canvas, Colour colour)
{
    cairo_t* cr = canvas.cr();
    for (int i = 0; i < 16; ++i) {
        const double t = i / 15.0;
        const double r = 8 + 22 * std::min(1.0, t * 2);
        Colour c = colour;
        c.a = 1 - t * 0.9;
        setColour(cr, c);
        cairo_new_path(cr);
        pathEllipse(cr, {(i % 4) * 64 + 32.0, (i / 4) * 64 + 32.0}, r, r);
        cairo_fill(cr);
    }
}

}  // namespace

void addItemRecipes(Recipes& recipes)
{
    struct Row {
        const char* path;
        int w, h;
        Colour colour;
    };
    const Row rows[] = {
        {"./images/bullets/cannonball.png", 20, 20, rgb(50, 50, 55)},
        {"./images/bullets/darkguild_magic_a.png", 32, 32, rgb(170, 60, 220)},
        {"./images/bullets/darkguild_magic_c.png", 32, 32, rgb(120, 230, 90)},
        {"./images/bullets/fireball.png", 32, 32, rgb(250, 150, 40)},
        {"./images/bullets/plasma.png", 24, 24, rgb(200, 210, 255)},
        {"./images/bullets/smoke.png", 256, 128, rgb(140, 140, 140, 0.6)},
        {"./images/powerups/ale.png", 32, 32, rgb(220, 170, 60)},
        {"./images/powerups/cannon.png", 48, 32, rgb(60, 60, 70)},
        {"./images/powerups/cigar.png", 32, 16, rgb(120, 70, 40)},
        {"./images/powerups/death_spreader.png", 48, 32, rgb(160, 30, 30)},
        {"./images/powerups/fireblaster.png", 48, 32, rgb(220, 100, 30)},
        {"./images/powerups/keg.png", 40, 40, rgb(130, 90, 50)},
        {"./images/powerups/smoker.png", 48, 32, rgb(110, 110, 120)},
        {"./images/particles/blood0.png", 8, 8, rgb(150, 10, 10)},
        {"./images/particles/blood1.png", 12, 12, rgb(130, 8, 8)},
        {"./images/particles/blood2.png", 16, 16, rgb(120, 0, 0)},
        {"./images/particles/blood2_big.png", 32, 32, rgb(110, 0, 0)},
        {"./images/particles/bone.png", 20, 10, rgb(230, 220, 200)},
        {"./images/misc/crosshair.png", 32, 32, rgb(240, 40, 40, 0.5)},
        {"./images/hud/weapon_death_spreader_icon.png", 64, 64, rgb(160, 30, 30)},
    };
    for (const Row& row : rows)
        addPicture(recipes, row.path, "items", sources, row.path, row.w, row.h, [row](Canvas& c) { blob(c, row.colour); });
    addPicture(recipes, "./images/explosions/broad.png", "items", sources, "broad", 256, 256,
               [](Canvas& c) { sheet(c, rgb(250, 160, 40)); });
    addPicture(recipes, "./images/explosions/compact.png", "items", sources, "compact", 256, 256,
               [](Canvas& c) { sheet(c, rgb(250, 220, 90)); });
    addPicture(recipes, "./images/misc/explosive_barrel.png", "items", sources, "barrel", 54, 38, [](Canvas& c) {
        inked(c.cr(), [&] { pathRoundedRect(c.cr(), 14, 5, 26, 28, 3); }, rgb(180, 40, 30));
    });
    addPicture(recipes, "./images/nothing.png", "items", sources, "nothing", 8, 8, [](Canvas&) {});
}
