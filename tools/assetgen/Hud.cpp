// The HUD: the frame along the bottom of the screen with sockets where the game draws its
// bars, counters and weapon icon; the life bars; the digits; the level-start banner.
//
// Where the game draws on the frame (window pixels): life bars from x 76 at y 561, spaced by
// their width plus 4; six kill digits centred on x 400 from y 534; the 40 x 40 weapon icon
// centred on (653, 574); three ammunition digits from (681, 553). Digits are 28 x 40.

#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

const std::vector<std::string> sources = {"Hud.cpp", "Pictures.h"};
const std::string family = "hud";

constexpr int glyphW = 28, glyphH = 40;
constexpr int barW = 56, barH = 26;

const Colour plate = rgb(52, 46, 44);
const Colour plateLight = rgb(96, 86, 78);
const Colour socket = rgb(18, 14, 14);
const Colour boneColour = rgb(222, 210, 180);
const Colour bloodRed = rgb(150, 16, 14);

void rivet(cairo_t* cr, Pt at)
{
    Look look;
    look.fill = rgb(120, 112, 104);
    look.rim = 0.8;
    look.highlight = 0.5;
    inked(cr, [&] { pathEllipse(cr, at, 2.4, 2.4); }, look);
}

// A recessed socket with a bevelled lip.
void socketAt(cairo_t* cr, double x, double y, double w, double h, double r)
{
    setColour(cr, rgb(120, 108, 98));
    cairo_new_path(cr);
    pathRoundedRect(cr, x - 3, y - 3, w + 6, h + 6, r + 3);
    cairo_fill(cr);
    setColour(cr, ink);
    cairo_set_line_width(cr, 1.5);
    cairo_new_path(cr);
    pathRoundedRect(cr, x - 3, y - 3, w + 6, h + 6, r + 3);
    cairo_stroke(cr);
    cairo_pattern_t* inside = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(inside, 0, 0.03, 0.02, 0.02);
    cairo_pattern_add_color_stop_rgb(inside, 1, socket.r * 1.6, socket.g * 1.5, socket.b * 1.5);
    cairo_set_source(cr, inside);
    cairo_new_path(cr);
    pathRoundedRect(cr, x, y, w, h, r);
    cairo_fill(cr);
    cairo_pattern_destroy(inside);
}

void skullEmblem(cairo_t* cr, Pt c, double s)
{
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, s, s);
    // Crossed bones behind.
    Look boneLook;
    boneLook.fill = boneColour;
    boneLook.rim = 0.9 / s;
    for (double sign : {-1.0, 1.0}) {
        limb(cr, {-11 * sign, -9}, {11 * sign, 10}, 1.6, 1.6, boneLook);
        for (Pt end : {Pt{-11 * sign, -9}, Pt{11 * sign, 10}})
            inked(cr, [&] { pathEllipse(cr, end, 2.3, 2.3); }, boneLook);
    }
    inked(cr, [&] { pathBlob(cr, {{-8, 0}, {-7, -8}, {0, -11}, {7, -8}, {8, 0}, {5, 5}, {4, 9}, {-4, 9}, {-5, 5}}); }, boneLook);
    setColour(cr, rgb(30, 16, 16));
    cairo_new_path(cr);
    pathEllipse(cr, {-3.3, -1}, 2.5, 2.8);
    pathEllipse(cr, {3.3, -1}, 2.5, 2.8);
    pathPolygon(cr, {{0, 2.5}, {-1.2, 5}, {1.2, 5}});
    cairo_fill(cr);
    cairo_restore(cr);
}

void frame(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    // The plate: low along the screen's bottom, raised behind the kill counter and the
    // weapon and ammunition sockets.
    const std::vector<Pt> outline = {{-10, 601}, {-10, 548}, {14, 544}, {270, 544}, {292, 524}, {508, 524}, {530, 544},
                                     {600, 544}, {614, 538}, {786, 538}, {810, 546}, {810, 601}};
    Look metal;
    metal.fill = plate;
    metal.rim = 2.0;
    metal.shadow = 0.45;
    metal.highlight = 0.25;
    metal.light = {0, -1};
    inked(cr, [&] { pathPolygon(cr, outline); }, metal);
    // Scratches and a stain or two.
    cairo_save(cr);
    cairo_new_path(cr);
    pathPolygon(cr, outline);
    cairo_clip(cr);
    setColour(cr, withAlpha(plateLight, 0.35));
    cairo_set_line_width(cr, 0.8);
    for (int i = 0; i < 40; ++i) {
        const double x = std::fmod(i * 97.3, 800.0), y = 548 + std::fmod(i * 13.7, 48.0);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 6 + std::fmod(i * 3.1, 9.0), y + std::fmod(i * 1.7, 3.0) - 1);
        cairo_stroke(cr);
    }
    bloodSplat(cr, {560, 584}, 7, 5, withAlpha(bloodRed, 0.55));
    bloodSplat(cr, {262, 590}, 5, 9, withAlpha(bloodRed, 0.5));
    cairo_restore(cr);
    // A red trim along the top edge.
    setColour(cr, withAlpha(rgb(130, 20, 18), 0.9));
    cairo_set_line_width(cr, 2.0);
    cairo_new_path(cr);
    for (std::size_t i = 1; i + 1 < outline.size(); ++i)
        cairo_line_to(cr, outline[i].x, outline[i].y + 3);
    cairo_stroke(cr);

    // Sockets for what the game draws.
    socketAt(cr, 70, 555, 3 * barW + 2 * 4 + 12, barH + 12, 5);   // life bars
    socketAt(cr, 310, 530, 180, 48, 6);                            // kills
    socketAt(cr, 630, 551, 46, 46, 8);                             // weapon icon
    socketAt(cr, 679, 551, 90, 44, 6);                             // ammunition
    // Emblems: a heart of iron for life, a skull for the kills.
    skullEmblem(cr, {40, 574}, 1.15);
    skullEmblem(cr, {291, 556}, 0.75);
    skullEmblem(cr, {509, 556}, 0.75);
    for (Pt p : {Pt{8, 556}, Pt{296, 534}, Pt{504, 534}, Pt{262, 552}, Pt{620, 546}, Pt{781, 546}, Pt{781, 592}, Pt{8, 592}})
        rivet(cr, p);
}

void lifeBar(Canvas& canvas, Colour fill, Colour deep)
{
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    pathRoundedRect(cr, 1.5, 1.5, barW - 3, barH - 3, 5);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 1, 0, barH - 1);
    cairo_pattern_add_color_stop_rgb(gradient, 0, lighter(fill, 0.45).r, lighter(fill, 0.45).g, lighter(fill, 0.45).b);
    cairo_pattern_add_color_stop_rgb(gradient, 0.35, fill.r, fill.g, fill.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, deep.r, deep.g, deep.b);
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gradient);
    setColour(cr, ink);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Gloss and a few bubbles, like a vial of something vital.
    setColour(cr, withAlpha(rgb(255, 255, 255), 0.45));
    cairo_new_path(cr);
    pathRoundedRect(cr, 6, 4.5, barW - 12, 4, 2);
    cairo_fill(cr);
    setColour(cr, withAlpha(lighter(fill, 0.6), 0.7));
    for (Pt b : {Pt{14, 17}, Pt{30, 19}, Pt{43, 15}}) {
        cairo_new_path(cr);
        pathEllipse(cr, b, 1.5, 1.5);
        cairo_fill(cr);
    }
}

void glyph(Canvas& canvas, const std::string& text)
{
    cairo_t* cr = canvas.cr();
    // Fit the glyph's ink box into the cell: digits fill the height, punctuation keeps the
    // size of a digit so every sign sits on the digits' baseline.
    const double size = 38;
    const char* face = "DejaVu Sans";
    cairo_select_font_face(cr, face, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t digit, extents;
    cairo_text_extents(cr, "0", &digit);
    cairo_text_extents(cr, text.c_str(), &extents);
    const double scaleX = std::min(1.0, (glyphW - 6) / std::max(1.0, extents.width));
    const double baseline = glyphH / 2.0 + digit.height / 2.0;
    cairo_save(cr);
    cairo_translate(cr, glyphW / 2.0, baseline);
    cairo_scale(cr, scaleX * 0.92, 1.0);
    const double x = -(extents.x_bearing + extents.width / 2);
    // Drop shadow, then an ink outline, then bone fading into blood at the foot.
    for (int pass = 0; pass < 3; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + (pass == 0 ? 2 : 0), pass == 0 ? 2 : 0);
        cairo_text_path(cr, text.c_str());
        if (pass < 2) {
            setColour(cr, pass == 0 ? withAlpha(ink, 0.7) : ink);
            cairo_set_line_width(cr, 4.5);
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
        } else {
            cairo_pattern_t* fill = cairo_pattern_create_linear(0, -digit.height, 0, 0);
            cairo_pattern_add_color_stop_rgb(fill, 0, 1.0, 0.97, 0.86);
            cairo_pattern_add_color_stop_rgb(fill, 0.55, 0.87, 0.80, 0.66);
            cairo_pattern_add_color_stop_rgb(fill, 1, 0.72, 0.22, 0.16);
            cairo_set_source(cr, fill);
            cairo_fill(cr);
            cairo_pattern_destroy(fill);
        }
    }
    cairo_restore(cr);
}

void levelStart(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    // A torn strip of dark cloth with the order of the day in blood.
    std::vector<Pt> cloth;
    for (int i = 0; i <= 16; ++i)
        cloth.push_back({16 + i * 30.0, 30 + ((i * 7) % 5) - 2.0});
    for (int i = 16; i >= 0; --i)
        cloth.push_back({16 + i * 30.0, 130 + ((i * 11) % 6) - 3.0});
    Look look;
    look.fill = rgb(34, 26, 26, 0.92);
    look.rim = 2.5;
    inked(cr, [&] { pathPolygon(cr, cloth); }, look);
    Lettering style;
    style.top = rgb(255, 120, 90);
    style.bottom = rgb(140, 8, 6);
    style.outlineWidth = 3.5;
    // TRANSLATORS: the order of the day on a strip of cloth at every level's start.
    const std::string order = _("KILL THEM ALL");
    const double room = 480 - 10 - 2 * style.outlineWidth - style.shadowOffset;
    const double size = std::min(52.0, 52.0 * room / textWidth(cr, order, 52, true));
    if (size < 34)
        throw std::runtime_error("(" + speakingLanguage() + ") \"" + order + "\" does not fit its strip of cloth");
    letter(cr, order, 256, 100, size, 0.5, style);
    bloodSplat(cr, {70, 118}, 6, 3, withAlpha(rgb(140, 10, 8), 0.9));
    bloodSplat(cr, {440, 44}, 5, 4, withAlpha(rgb(140, 10, 8), 0.9));
}

void deathSpreaderIcon(Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    // Three red bolts in a fan, like the shots it throws.
    for (int k = -1; k <= 1; ++k) {
        const double a = k * 0.35;
        const Pt from{12, 44}, to{12 + std::cos(a) * 44, 44 + std::sin(a) * 44 - 14};
        cairo_pattern_t* trail = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
        cairo_pattern_add_color_stop_rgba(trail, 0, 0.9, 0.1, 0.1, 0);
        cairo_pattern_add_color_stop_rgba(trail, 1, 1.0, 0.3, 0.2, 0.9);
        cairo_set_source(cr, trail);
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, from.x, from.y);
        cairo_line_to(cr, to.x, to.y);
        cairo_stroke(cr);
        cairo_pattern_destroy(trail);
        cairo_pattern_t* orb = cairo_pattern_create_radial(to.x, to.y, 0, to.x, to.y, 9);
        cairo_pattern_add_color_stop_rgba(orb, 0, 1, 1, 0.9, 1);
        cairo_pattern_add_color_stop_rgba(orb, 0.35, 1, 0.25, 0.2, 1);
        cairo_pattern_add_color_stop_rgba(orb, 1, 0.6, 0, 0, 0);
        cairo_set_source(cr, orb);
        cairo_new_path(cr);
        pathEllipse(cr, to, 9, 9);
        cairo_fill(cr);
        cairo_pattern_destroy(orb);
    }
    skullEmblem(cr, {16, 46}, 0.8);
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
        addPicture(recipes, std::string("./images/hud/numbers/50/") + name + ".png", family, sources, name, glyphW, glyphH,
                   [t](Canvas& c) { glyph(c, t); });
    }
    addPicture(recipes, "./images/hud/frame.png", family, sources, "frame", 800, 600, frame);
    addPicture(recipes, "./images/hud/lifebar.png", family, sources, "life", barW, barH,
               [](Canvas& c) { lifeBar(c, rgb(206, 26, 22), rgb(90, 6, 6)); });
    addPicture(recipes, "./images/hud/extralifebar.png", family, sources, "extra life", barW, barH,
               [](Canvas& c) { lifeBar(c, rgb(236, 180, 40), rgb(130, 70, 8)); });
    addPictureInEveryLanguage(recipes, "./images/hud/levelstart.png", family, sources, "level start", 512, 160, levelStart);
    addPicture(recipes, "./images/hud/weapon_death_spreader_icon.png", family, sources, "death spreader", 64, 64,
               deathSpreaderIcon);
}
