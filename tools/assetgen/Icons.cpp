// The game's icon for the desktop's menus: the Varrok's head before a blast-lit badge. Each
// size is drawn on its own, so the small one is sharp rather than scaled down.

#include "Figures.h"
#include "Pictures.h"

#include <string>

namespace {

const std::vector<std::string> sources = {"Icons.cpp", "Hero.cpp", "Rig.cpp", "Rig.h", "Figures.h", "Pictures.h"};

void paintIcon(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    const double s = canvas.width();
    const double inset = s * 0.05;
    auto badge = [&] { pathRoundedRect(cr, inset, inset, s - 2 * inset, s - 2 * inset, s * 0.18); };

    // The menu's blast: white-hot low in the middle, burning out to soot at the rim.
    cairo_pattern_t* glow = cairo_pattern_create_radial(s * 0.5, s * 0.62, 0, s * 0.5, s * 0.62, s * 0.62);
    cairo_pattern_add_color_stop_rgb(glow, 0, 1.0, 0.86, 0.52);
    cairo_pattern_add_color_stop_rgb(glow, 0.35, 0.88, 0.38, 0.12);
    cairo_pattern_add_color_stop_rgb(glow, 0.75, 0.36, 0.08, 0.06);
    cairo_pattern_add_color_stop_rgb(glow, 1, 0.12, 0.03, 0.04);
    cairo_new_path(cr);
    badge();
    cairo_set_source(cr, glow);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(glow);
    setColour(cr, ink);
    cairo_set_line_width(cr, s * 0.035);
    cairo_stroke(cr);

    // The head's horns and beard span about 26 of its 32 pixels; a little ink grows with it.
    const double scale = s * 0.9 / 32;
    cairo_save(cr);
    cairo_translate(cr, s / 2 - 15.5 * scale, s / 2 - 15 * scale);
    cairo_scale(cr, scale, scale);
    paintHeroHead(cr);
    cairo_restore(cr);
}

}  // namespace

void addIconRecipes(Recipes& recipes)
{
    for (int size : {48, 128, 256})
        addPicture(recipes, "varrok-" + std::to_string(size) + ".png", "", sources, "icon", size, size, paintIcon);
}
