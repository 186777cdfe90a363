// The HUD frame, life bars, digits and the level-start banner. Stand-ins.

#include "Pictures.h"

namespace {

const std::vector<std::string> sources = {"Hud.cpp", "Pictures.h"};

void glyph(Canvas& canvas, const std::string& text)
{
    cairo_t* cr = canvas.cr();
    setColour(cr, rgb(240, 220, 160));
    textPath(cr, text, canvas.width() / 2.0, 34, 34, true, 0.5);
    cairo_fill(cr);
}

}  // namespace

void addHudRecipes(Recipes& recipes)
{
    const std::pair<const char*, const char*> glyphs[] = {
        {"0", "0"}, {"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}, {"6", "6"}, {"7", "7"}, {"8", "8"},
        {"9", "9"}, {"colon", ":"}, {"comma", ","}, {"dash", "-"}, {"infinite", "\xE2\x88\x9E"}, {"percent", "%"},
        {"period", "."}, {"slash", "/"}};
    for (const auto& [name, text] : glyphs) {
        const std::string t = text;
        addPicture(recipes, std::string("./images/hud/numbers/50/") + name + ".png", "hud", sources, name, 28, 40,
                   [t](Canvas& c) { glyph(c, t); });
    }
    addPicture(recipes, "./images/hud/frame.png", "hud", sources, "frame", 800, 600, [](Canvas& c) {
        setColour(c.cr(), rgb(40, 30, 28));
        cairo_rectangle(c.cr(), 0, 528, 800, 72);
        cairo_fill(c.cr());
    });
    addPicture(recipes, "./images/hud/lifebar.png", "hud", sources, "life", 56, 26, [](Canvas& c) {
        setColour(c.cr(), rgb(200, 30, 30));
        cairo_paint(c.cr());
    });
    addPicture(recipes, "./images/hud/extralifebar.png", "hud", sources, "extra life", 56, 26, [](Canvas& c) {
        setColour(c.cr(), rgb(230, 190, 40));
        cairo_paint(c.cr());
    });
    addPicture(recipes, "./images/hud/levelstart.png", "hud", sources, "level start", 512, 160, [](Canvas& c) {
        letter(c.cr(), "GET READY", 256, 100, 60, 0.5, Lettering{});
    });
}
