/*
 * Builds one labelled picture from a family's PNGs and, for three families, adds a mock-up of
 * pictures put together as in play. Loading comes first, then a layout pass that finds the
 * positions and the total height, because the canvas needs its size before anything is painted.
 * The painting pass reuses those positions, and the mock-up fills the strip reserved below the
 * last row. Mock-ups load their own files from the data folder, whatever list was passed in, and a
 * missing file leaves a gap instead of stopping the sheet.
 */
#include "ContactSheet.h"

#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Holds a reference to picture but has no destructor, so the surface must be destroyed by hand;
// writeContactSheet does that once it is painted.
struct Loaded {
    std::string name;
    cairo_surface_t* picture;
    double scale;
};

void checkerboard(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // Squares start inside the area but may run past it, and the clip trims them: a width of 20
    // gives squares at 0, 8 and 16, the last cut to 4 pixels.
    for (int j = 0; j * 8 < h; ++j)
        for (int i = 0; i * 8 < w; ++i) {
            const double v = (i + j) % 2 ? 0.36 : 0.30;
            cairo_set_source_rgb(cr, v, v, v + 0.02);
            cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

cairo_surface_t* loadPng(const fs::path& path)
{
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports a failed load through an error surface, not a null pointer, so the status
    // decides. Callers get null on failure and otherwise own the surface.
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(picture);
        return nullptr;
    }
    return picture;
}

// Paints a picture with its origin (ox, oy) at the current point, turned and maybe mirrored,
// the way the game's sprites are placed.
void placeSprite(cairo_t* cr, cairo_surface_t* picture, double x, double y, double ox, double oy, double degrees,
                 bool mirrored)
{
    if (!picture)
        return;
    cairo_save(cr);
    // Cairo applies these steps to the picture in reverse: shift its origin to (0, 0), mirror,
    // rotate, move to (x, y). Mirroring before the turn keeps positive degrees clockwise for
    // mirrored sprites too.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, degrees * 3.14159265358979 / 180);
    if (mirrored)
        cairo_scale(cr, -1, 1);
    cairo_set_source_surface(cr, picture, -ox, -oy);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The hero as the game assembles him: body, head 54 pixels above the feet, gun at the shoulder.
double heroPreview(cairo_t* cr, const fs::path& dataDir, double top)
{
    const fs::path dir = dataDir / "images/actors/thevarrok";
    cairo_surface_t* head = loadPng(dir / "head.png");
    cairo_surface_t* front = loadPng(dir / "gun_aim_front.png");
    cairo_surface_t* back = loadPng(dir / "gun_aim_back.png");
    std::vector<cairo_surface_t*> bodies;
    for (int i = 0; i < 6; ++i)
        bodies.push_back(loadPng(dir / ("run" + std::to_string(i) + ".png")));
    const double scale = 3;
    cairo_set_source_rgb(cr, 0.42, 0.45, 0.5);
    cairo_rectangle(cr, 0, top, 1400, 100 * scale);
    cairo_fill(cr);
    struct Shot {
        int frame;
        double aim;
        bool facingLeft;
    };
    const Shot shots[] = {{0, 0, false}, {1, -30, false}, {2, 30, false}, {3, 0, true}, {4, -60, false}, {5, 0, false}, {0, 180, false}};
    double x = 80;
    for (const Shot& shot : shots) {
        cairo_save(cr);
        cairo_translate(cr, x, top + 85 * scale);
        cairo_scale(cr, scale, scale);
        // A negative cosine means the aim points left. Mirroring already makes the gun point left,
        // so 180 is taken off the angle: an aim of 180 becomes a mirrored gun at 0.
        const bool aimsLeft = std::cos(shot.aim * 3.14159265 / 180) < 0;
        // Aiming against the body's direction takes the other gun picture and paints it first, so
        // that the body covers it. The fourth shot, aim 0 while facing left, goes this way.
        const bool backwards = aimsLeft != shot.facingLeft;
        const double sign = shot.facingLeft ? -1 : 1;
        const double gunAngle = aimsLeft ? shot.aim - 180 : shot.aim;
        // The limits are applied as if he looked right and the sign is put back afterwards, so the
        // head stops at 35 degrees up and 20 down on both sides. An aim of -60 gives -35, an aim
        // of 30 gives 20.
        const double headAngle = std::clamp(aimsLeft ? -(shot.aim - 180) : shot.aim, -35.0, 20.0) * (aimsLeft ? -1 : 1);
        cairo_surface_t* gun = backwards ? back : front;
        if (backwards)
            placeSprite(cr, gun, -6.5 * sign, -47 - 0.5, 28, 12, gunAngle, aimsLeft);
        placeSprite(cr, bodies[shot.frame], 0, 0, 20, 52, 0, shot.facingLeft);
        placeSprite(cr, head, 0, -54, 16, 19, headAngle, aimsLeft);
        if (!backwards)
            placeSprite(cr, gun, -6.5 * sign, -47, 28, 12, gunAngle, aimsLeft);
        cairo_restore(cr);
        x += 170;
    }
    // And once at the size the player sees.
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 1290 + (i % 3) * 35, top + 90 + (i / 3) * 90);
        placeSprite(cr, bodies[i], 0, 0, 20, 52, 0, false);
        placeSprite(cr, head, 0, -54, 16, 19, 0, false);
        placeSprite(cr, front, -6.5, -47, 28, 12, 0, false);
        cairo_restore(cr);
    }
    for (cairo_surface_t* s : bodies)
        if (s)
            cairo_surface_destroy(s);
    for (cairo_surface_t* s : {head, front, back})
        if (s)
            cairo_surface_destroy(s);
    return 100 * scale;
}

// The bottom of the screen as the HUD draws it: frame, bars, counters, icon.
double hudPreview(cairo_t* cr, const fs::path& dataDir, double top)
{
    const fs::path dir = dataDir / "images";
    cairo_surface_t* backdrop = loadPng(dir / "backgrounds/dead_woods.png");
    cairo_surface_t* frame = loadPng(dir / "hud/frame.png");
    cairo_surface_t* bar = loadPng(dir / "hud/lifebar.png");
    cairo_surface_t* extra = loadPng(dir / "hud/extralifebar.png");
    cairo_surface_t* icon = loadPng(dir / "bullets/plasma.png");
    std::vector<cairo_surface_t*> digits;
    for (int i = 0; i < 10; ++i)
        digits.push_back(loadPng(dir / ("hud/numbers/50/" + std::to_string(i) + ".png")));
    cairo_save(cr);
    cairo_rectangle(cr, 0, top, 800, 130);
    cairo_clip(cr);
    // Lets the code below use 800 by 600 screen coordinates: y 470 lands on top and 600 on top +
    // 130. The clip was set before this shift, so it stays in sheet coordinates.
    cairo_translate(cr, 0, top - 470);
    if (backdrop) {
        cairo_save(cr);
        // The 1.83104 factors cancel, leaving 800 / 512 = 1.5625 across and 600 / 512 = 1.171875
        // down.
        cairo_scale(cr, 800.0 / 512 / 1.83104 * 1.83104, 600.0 / 512);
        cairo_set_source_surface(cr, backdrop, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    placeSprite(cr, frame, 0, 0, 0, 0, 0, false);
    const double w = bar ? cairo_image_surface_get_width(bar) : 0;
    for (int k = 0; k < 3; ++k)
        placeSprite(cr, bar, 76 + k * (w + 4), 561, 0, 0, 0, false);
    placeSprite(cr, extra, 76, 561, 0, 0, 0, false);
    const std::string kills = "001234";
    // The width of the 0 is the step for both counters. Six digits starting 3 * dw left of 400 are
    // centred on it.
    const double dw = digits[0] ? cairo_image_surface_get_width(digits[0]) : 0;
    for (std::size_t i = 0; i < kills.size(); ++i)
        placeSprite(cr, digits[kills[i] - '0'], 400 - 3 * dw + i * dw, 534, 0, 0, 0, false);
    const std::string ammo = "050";
    for (std::size_t i = 0; i < ammo.size(); ++i)
        placeSprite(cr, digits[ammo[i] - '0'], 681 + i * dw, 553, 0, 0, 0, false);
    if (icon) {
        cairo_save(cr);
        cairo_translate(cr, 653, 574);
        cairo_scale(cr, 40.0 / cairo_image_surface_get_width(icon), 40.0 / cairo_image_surface_get_height(icon));
        // The offset is in picture pixels because the scale is already in force; half the
        // picture's size puts its middle on (653, 574).
        cairo_set_source_surface(cr, icon, -cairo_image_surface_get_width(icon) / 2.0, -cairo_image_surface_get_height(icon) / 2.0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    for (cairo_surface_t* s : digits)
        if (s)
            cairo_surface_destroy(s);
    for (cairo_surface_t* s : {backdrop, frame, bar, extra, icon})
        if (s)
            cairo_surface_destroy(s);
    return 130;
}

// Menus over the nuke background, and a statistics screen with numbers in place, at half size.
double screensPreview(cairo_t* cr, const fs::path& dataDir, double top)
{
    const fs::path dir = dataDir / "images";
    cairo_surface_t* nuke = loadPng(dir / "screens/nuke_bg.png");
    const char* menus[] = {"screens/start_exit.png", "screens/difficulty_badass.png", "screens/howto.png"};
    double x = 10;
    for (const char* menu : menus) {
        cairo_surface_t* picture = loadPng(dir / menu);
        cairo_save(cr);
        cairo_translate(cr, x, top);
        // At half size an 800 pixel wide menu takes 400, so the step of 410 leaves a gap of 10.
        cairo_scale(cr, 0.5, 0.5);
        placeSprite(cr, nuke, 0, 0, 0, 0, 0, false);
        placeSprite(cr, picture, 0, 0, 0, 0, 0, false);
        cairo_restore(cr);
        if (picture)
            cairo_surface_destroy(picture);
        x += 410;
    }
    cairo_surface_t* stats = loadPng(dir / "screens/level_end_stats_cheats.png");
    std::map<char, cairo_surface_t*> glyphs;
    // The character '\1' is the key of the infinity glyph. It is not zero, so the loop over a
    // value string does not end on it.
    const std::pair<char, const char*> names[] = {{'0', "0"}, {'1', "1"}, {'2', "2"}, {'3', "3"}, {'4', "4"}, {'5', "5"},
                                                  {'6', "6"}, {'7', "7"}, {'8', "8"}, {'9', "9"}, {':', "colon"}, {'.', "period"},
                                                  {'%', "percent"}, {'\1', "infinite"}};
    for (const auto& [c, name] : names)
        glyphs[c] = loadPng(dir / (std::string("hud/numbers/50/") + name + ".png"));
    cairo_save(cr);
    cairo_translate(cr, 10, top + 310);
    cairo_scale(cr, 0.5, 0.5);
    placeSprite(cr, stats, 0, 0, 0, 0, 0, false);
    const char* values[] = {"3", "02:05", "117", "64.25%", "\1", "1520"};
    const double rows[] = {112, 159, 206, 253, 300, 347};
    const double advance = glyphs['0'] ? cairo_image_surface_get_width(glyphs['0']) * 0.85 : 0;
    // Positions are in the statistics picture's own pixels, before halving. A character without a
    // glyph would enter the map as null, which placeSprite skips.
    for (int i = 0; i < 6; ++i)
        for (std::size_t k = 0; values[i][k]; ++k)
            placeSprite(cr, glyphs[values[i][k]], 400 + k * advance, rows[i], 0, 0, 0, false);
    cairo_restore(cr);
    for (auto& [c, g] : glyphs)
        if (g)
            cairo_surface_destroy(g);
    for (cairo_surface_t* s : {nuke, stats})
        if (s)
            cairo_surface_destroy(s);
    return 620;
}

}  // namespace

void writeContactSheet(const fs::path& sheet, const std::string& family, const fs::path& dataDir,
                       const std::vector<std::string>& paths)
{
    std::vector<Loaded> pictures;
    for (const std::string& path : paths) {
        cairo_surface_t* picture = cairo_image_surface_create_from_png((dataDir / path).c_str());
        if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(picture);
            continue;
        }
        // A 640 pixel wide picture is shown 320 wide, a 64 pixel one 128 wide, and a 65 pixel one
        // stays as it is.
        const int w = cairo_image_surface_get_width(picture);
        // Full-screen pictures are shown at half size; the rest at game size, the small at double.
        const double scale = w >= 600 ? 0.5 : (w <= 64 ? 2.0 : 1.0);
        // Without a slash, npos + 1 wraps to 0 and the whole path becomes the name.
        std::string name = path.substr(path.find_last_of('/') + 1);
        pictures.push_back({name, picture, scale});
    }
    // With nothing loaded, an earlier sheet on disk stays untouched.
    if (pictures.empty())
        return;

    const double sheetWidth = 1400, gap = 10, label = 14;
    // Lay out like text; find the height first.
    double x = gap, y = gap + 24, rowHeight = 0;
    struct Place {
        double x, y;
    };
    std::vector<Place> places;
    for (const Loaded& p : pictures) {
        const double w = cairo_image_surface_get_width(p.picture) * p.scale;
        const double h = cairo_image_surface_get_height(p.picture) * p.scale;
        const double cell = std::max(w, 70.0);
        // The test on x keeps a picture too wide for the sheet on the row it would start, instead
        // of leaving an empty row above it.
        if (x + cell > sheetWidth - gap && x > gap) {
            x = gap;
            y += rowHeight + label + gap;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += cell + gap;
        rowHeight = std::max(rowHeight, h);
    }
    const double previewTop = y + rowHeight + label + gap;
    // These heights are fixed before the previews run, and the previews' return values are not
    // read. A preview that grows needs its number raised here too, or the canvas cuts it off.
    const double previewHeight = family == "hero" ? 300 : family == "hud" ? 140 : family == "screens" ? 620 : 0;
    const int height = static_cast<int>(previewTop + previewHeight);

    Canvas canvas(static_cast<int>(sheetWidth), height);
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 0.13, 0.12, 0.14);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.9, 0.85, 0.7);
    textPath(cr, "contact sheet: " + family, gap, 18, 16, true);
    cairo_fill(cr);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Loaded& p = pictures[i];
        const double w = cairo_image_surface_get_width(p.picture) * p.scale;
        const double h = cairo_image_surface_get_height(p.picture) * p.scale;
        checkerboard(cr, places[i].x, places[i].y, w, h);
        cairo_save(cr);
        cairo_translate(cr, places[i].x, places[i].y);
        cairo_scale(cr, p.scale, p.scale);
        cairo_set_source_surface(cr, p.picture, 0, 0);
        // The filter belongs to the current source pattern, so it has to be set after the source.
        // Nearest keeps doubled pixels sharp.
        cairo_pattern_set_filter(cairo_get_source(cr), p.scale > 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
        cairo_new_path(cr);
        textPath(cr, p.name, places[i].x, places[i].y + h + 11, 9, false);
        cairo_fill(cr);
        // The surface is released here, after its last use; only the preview pictures are loaded
        // beyond this point.
        cairo_surface_destroy(p.picture);
    }
    if (family == "hero")
        heroPreview(cr, dataDir, previewTop);
    if (family == "hud")
        hudPreview(cr, dataDir, previewTop);
    if (family == "screens")
        screensPreview(cr, dataDir, previewTop);
    fs::create_directories(sheet.parent_path());
    canvas.save(sheet);
}
