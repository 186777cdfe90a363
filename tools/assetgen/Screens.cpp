// Full-screen pictures, 800 x 600, and the three logos. The menu pictures lie over the
// growing nuke background, so they are transparent around their panels; the end-of-level
// pictures cover the whole window. Every screen says which keys do what.
//
// The statistics screens leave the space from x 400 free for the six values the game draws
// at y 112, 159, 206, 253, 300 and 347 (digits 40 pixels tall), with a label beside each.

#include "Figures.h"
#include "Noise.h"
#include "Pictures.h"
#include "Words.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace {

const std::string family = "screens";
constexpr double pi = 3.14159265358979323846;
constexpr double tau = 2 * pi;

const Colour bone = rgb(232, 222, 196);
const Colour paleText = rgb(236, 230, 214);

Lettering titleStyle()
{
    Lettering s;
    s.top = rgb(255, 236, 200);
    s.bottom = rgb(170, 20, 14);
    s.outlineWidth = 5;
    s.shadowOffset = 5;
    return s;
}

// A rectangle in picture pixels.
struct Box {
    double left, top, right, bottom;

    bool holds(const Box& inner) const
    {
        return inner.left >= left && inner.top >= top && inner.right <= right && inner.bottom <= bottom;
    }
    Box grown(double by) const { return {left - by, top - by, right + by, bottom + by}; }
};

std::string describe(const Box& box)
{
    std::ostringstream text;
    text << box.left << ' ' << box.top << ' ' << box.right << ' ' << box.bottom;
    return text.str();
}

// The current path's extent in picture pixels, whatever the transformation: the path is held
// in picture pixels, so it is measured without one.
Box pathBox(cairo_t* cr)
{
    Box box;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_path_extents(cr, &box.left, &box.top, &box.right, &box.bottom);
    cairo_restore(cr);
    return box;
}

// A picture with words on it. Every word is kept with the box it must stay inside (its panel,
// band or key, else the picture), so a layout that pushes one off is caught when it is made.
struct Screen {
    struct Label {
        std::string text;
        Box ink, within;
        bool word;  // else a frame drawn round words: a keycap, a stamp
    };

    cairo_t* cr;
    Box picture;
    std::vector<Label> labels;

    void label(const std::string& text, const Box& ink, const Box& within) { labels.push_back({text, ink, within, true}); }
    void frame(const std::string& text, const Box& ink, const Box& within) { labels.push_back({text, ink, within, false}); }

    // Throws for the first word off its box or off the picture, or lying over another word;
    // reports each when asked to.
    void check(const std::string& path) const
    {
        const std::string where = path + " (" + speakingLanguage() + "): ";
        for (const Label& l : labels) {
            reportLayout(path + " \"" + l.text + "\" ink " + describe(l.ink) + " within " + describe(l.within));
            if (!l.within.holds(l.ink) || !picture.holds(l.ink))
                throw std::runtime_error(where + "\"" + l.text + "\" runs off its box: ink " + describe(l.ink) +
                                         ", box " + describe(l.within));
        }
        for (std::size_t a = 0; a < labels.size(); ++a)
            for (std::size_t b = a + 1; b < labels.size(); ++b)
                if (overlapping(labels[a], labels[b]))
                    throw std::runtime_error(where + "\"" + labels[a].text + "\" and \"" + labels[b].text +
                                             "\" lie over each other: ink " + describe(labels[a].ink) + " and " +
                                             describe(labels[b].ink));
    }

private:
    // Words against words: a frame's box is only the corners of what may be a turned outline.
    static bool overlapping(const Label& a, const Label& b)
    {
        if (!a.word || !b.word)
            return false;
        const Box& p = a.ink;
        const Box& q = b.ink;
        const bool apart = p.right <= q.left || q.right <= p.left || p.bottom <= q.top || q.bottom <= p.top;
        return !apart && !p.holds(q) && !q.holds(p);
    }
};

// A word set smaller so that it fits `width`, but never below `smallest`: a wording that would
// need that is too long for its place, and the picture is not made.
double fittedSize(Screen& s, const std::string& text, double size, double width, bool bold, double smallest,
                  const char* family = "DejaVu Sans")
{
    const double natural = textWidth(s.cr, text, size, bold, family);
    if (natural <= width)
        return size;
    const double fitted = size * width / natural;
    if (fitted < smallest)
        throw std::runtime_error("(" + speakingLanguage() + ") \"" + text + "\" does not fit its " +
                                 std::to_string(int(width)) + " pixels above " + std::to_string(int(smallest)) +
                                 " points: it needs " + std::to_string(int(natural * smallest / size)));
    return fitted;
}

// Returns the box inside its red line, for what is written on it.
Box panel(Screen& s, double x, double y, double w, double h)
{
    cairo_t* cr = s.cr;
    Look look;
    look.fill = rgb(20, 14, 16, 0.82);
    look.rim = 2.5;
    look.shadow = 0.2;
    look.highlight = 0.1;
    inked(cr, [&] { pathRoundedRect(cr, x, y, w, h, 10); }, look);
    setColour(cr, withAlpha(rgb(140, 24, 20), 0.9));
    cairo_set_line_width(cr, 1.5);
    cairo_new_path(cr);
    pathRoundedRect(cr, x + 5, y + 5, w - 10, h - 10, 7);
    cairo_stroke(cr);
    return {x + 6, y + 6, x + w - 6, y + h - 6};
}

// A dark band across the picture for one line of text.
Box band(Screen& s, double x, double y, double w, double h)
{
    setColour(s.cr, withAlpha(rgb(0, 0, 0), 0.45));
    cairo_new_path(s.cr);
    pathRoundedRect(s.cr, x, y, w, h, 6);
    cairo_fill(s.cr);
    return {x, y, x + w, y + h};
}

// A pad's button is written "(A)"; its face colour, in the layout every pad copies.
struct PadFace {
    const char* name;
    Colour colour;
};
const PadFace padFaces[] = {
    {"A", rgb(70, 160, 60)}, {"B", rgb(190, 50, 40)}, {"X", rgb(50, 100, 190)}, {"Y", rgb(215, 170, 40)},
};

bool isPadButton(const std::string& key)
{
    return key.size() > 2 && key.front() == '(' && key.back() == ')';
}

double keycapWidth(cairo_t* cr, const std::string& key, double size)
{
    if (isPadButton(key)) {
        const std::string name = key.substr(1, key.size() - 2);
        return name.size() == 1 ? size * 1.45 : textWidth(cr, name, size * 0.8, true) + size * 1.1;
    }
    return std::max(size * 1.6, textWidth(cr, key, size, true) + size * 0.9);
}

// A pad's button: a round face in its colour, or a dark pill for the named ones (START, D-PAD).
double padButton(Screen& s, const std::string& key, double x, double baseline, double size, const Box& within)
{
    cairo_t* cr = s.cr;
    const std::string name = key.substr(1, key.size() - 2);
    const double w = keycapWidth(cr, key, size);
    Look look;
    look.fill = rgb(44, 40, 44);
    for (const PadFace& face : padFaces)
        if (name == face.name)
            look.fill = face.colour;
    look.rim = 1.6;
    look.shadow = 0.3;
    const double h = size * 1.45;
    const Box cap{x, baseline - size * 1.05, x + w, baseline - size * 1.05 + h};
    inked(cr, [&] { pathRoundedRect(cr, cap.left, cap.top, w, h, h / 2); }, look);
    s.frame(key, cap.grown(look.rim), within);
    setColour(cr, name.size() == 1 ? rgb(250, 246, 236) : bone);
    cairo_new_path(cr);
    textPath(cr, name, x + w / 2, baseline - size * (name.size() == 1 ? 0.02 : 0.12), name.size() == 1 ? size : size * 0.8,
             true, 0.5);
    s.label(key, pathBox(cr), cap);
    cairo_fill(cr);
    return w;
}

// A key drawn as a bone-coloured keycap; returns its width.
double keycap(Screen& s, const std::string& key, double x, double baseline, double size, const Box& within)
{
    if (isPadButton(key))
        return padButton(s, key, x, baseline, size, within);
    cairo_t* cr = s.cr;
    const double w = keycapWidth(cr, key, size);
    Look look;
    look.fill = bone;
    look.rim = 1.6;
    look.shadow = 0.3;
    const Box cap{x, baseline - size * 1.05, x + w, baseline + size * 0.4};
    inked(cr, [&] { pathRoundedRect(cr, cap.left, cap.top, w, size * 1.45, size * 0.3); }, look);
    s.frame(key, cap.grown(look.rim), within);
    setColour(cr, rgb(40, 24, 20));
    cairo_new_path(cr);
    textPath(cr, key, x + w / 2, baseline, size, true, 0.5);
    s.label(key, pathBox(cr), cap);
    cairo_fill(cr);
    return w;
}

void saying(Screen& s, const std::string& text, double x, double baseline, double size, Colour colour, const Box& within,
            double align = 0, bool bold = false)
{
    cairo_t* cr = s.cr;
    cairo_new_path(cr);
    textPath(cr, text, x + 1.5, baseline + 1.5, size, bold, align);
    const Box shadow = pathBox(cr);
    setColour(cr, withAlpha(ink, 0.9));
    cairo_fill(cr);
    cairo_new_path(cr);
    textPath(cr, text, x, baseline, size, bold, align);
    const Box face = pathBox(cr);
    s.label(text, {face.left, face.top, shadow.right, shadow.bottom}, within);
    setColour(cr, colour);
    cairo_fill(cr);
}

// Lettering, with its outline and drop shadow counted in its box.
void lettering(Screen& s, const std::string& text, double x, double y, double size, double align, const Lettering& style,
               const Box& within)
{
    letter(s.cr, text, x, y, size, align, style);
    cairo_new_path(s.cr);
    textPath(s.cr, text, x, y, size, style.bold, align, style.family, style.italic);
    const Box face = pathBox(s.cr).grown(style.outlineWidth);
    cairo_new_path(s.cr);
    s.label(text, {face.left, face.top, face.right + style.shadowOffset, face.bottom + style.shadowOffset}, within);
}

struct Choice {
    std::string key, action, note;
};

void menuList(Screen& s, const std::vector<Choice>& choices, double x, double y, double keyColumn, double step,
              const Box& within)
{
    // A longer key name in another language moves the words right, for every row alike.
    for (const Choice& c : choices)
        keyColumn = std::max(keyColumn, keycapWidth(s.cr, c.key, 20) + 16);
    const double room = within.right - 8 - (x + keyColumn);
    for (const Choice& c : choices) {
        keycap(s, c.key, x, y, 20, within);
        saying(s, c.action, x + keyColumn, y, fittedSize(s, c.action, 24, room, true, 17), paleText, within, 0, true);
        if (!c.note.empty())
            saying(s, c.note, x + keyColumn, y + 20, fittedSize(s, c.note, 14, room, false, 12), rgb(190, 170, 150),
                   within);
        y += step;
    }
}

// Keys and what they do in one line, centred in `row` and shrunk if they would not fit it.
void keyRow(Screen& s, const std::vector<std::pair<std::string, std::string>>& keys, const Box& row, double baseline,
            double capSize, double actionSize)
{
    const double capGap = 8, keyGap = 24, margin = 14;
    auto width = [&](double scale) {
        double w = keyGap * scale * (keys.size() - 1);
        for (const auto& [key, action] : keys)
            w += keycapWidth(s.cr, key, capSize * scale) + capGap * scale + textWidth(s.cr, action, actionSize * scale, true);
        return w;
    };
    const double scale = std::min(1.0, (row.right - row.left - 2 * margin) / width(1.0));
    // Smaller than this, the words are no longer read at a glance.
    if (actionSize * scale < 14) {
        std::string words;
        for (const auto& [key, action] : keys)
            words += (words.empty() ? "" : ", ") + key + " " + action;
        throw std::runtime_error("(" + speakingLanguage() + ") the keys \"" + words + "\" do not fit their row of " +
                                 std::to_string(int(row.right - row.left)) + " pixels");
    }
    double x = (row.left + row.right - width(scale)) / 2;
    for (const auto& [key, action] : keys) {
        x += keycap(s, key, x, baseline, capSize * scale, row) + capGap * scale;
        saying(s, action, x, baseline, actionSize * scale, paleText, row, 0, true);
        x += textWidth(s.cr, action, actionSize * scale, true) + keyGap * scale;
    }
}

void bloodDrips(cairo_t* cr, double x0, double x1, double y, unsigned seed)
{
    Dice dice(seed);
    setColour(cr, rgb(130, 10, 8));
    for (double x = x0; x < x1; x += dice.uniform(14, 40)) {
        const double len = dice.uniform(6, 34), w = dice.uniform(2, 4.5);
        cairo_new_path(cr);
        cairo_move_to(cr, x - w, y);
        cairo_line_to(cr, x - w * 0.6, y + len);
        cairo_arc(cr, x, y + len, w * 0.8, pi, 2 * pi);
        cairo_line_to(cr, x + w, y);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

void title(Screen& s, const std::string& text, double y, double size)
{
    // The outline and shadow go beyond the letters' own width.
    const double room = 760 - 2 * titleStyle().outlineWidth - titleStyle().shadowOffset;
    lettering(s, text, 400, y, fittedSize(s, text, size, room, true, size * 0.6), 0.5, titleStyle(), s.picture);
}

// The nuke: a mushroom cloud over the dead woods, lit from within.
void nukeBackground(Screen& s)
{
    cairo_t* cr = s.cr;
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 600);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.12, 0.03, 0.04);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, 0.55, 0.16, 0.06);
    cairo_pattern_add_color_stop_rgb(sky, 0.8, 0.95, 0.55, 0.2);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.3, 0.08, 0.04);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // Billows: the stem and the cap, many shaded puffs.
    Dice dice(404);
    auto puff = [&](Pt c, double r, double heat) {
        cairo_pattern_t* p = cairo_pattern_create_radial(c.x - r * 0.3, c.y - r * 0.4, r * 0.1, c.x, c.y, r);
        const Colour hot = mix(rgb(120, 50, 30), rgb(255, 210, 120), heat);
        const Colour cool = mix(rgb(40, 16, 14), rgb(170, 60, 20), heat);
        cairo_pattern_add_color_stop_rgba(p, 0, hot.r, hot.g, hot.b, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.8, cool.r, cool.g, cool.b, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, cool.r, cool.g, cool.b, 0);
        cairo_set_source(cr, p);
        cairo_new_path(cr);
        pathEllipse(cr, c, r, r);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    };
    for (int i = 0; i < 60; ++i) {
        const double t = dice.uniform();
        puff({400 + dice.uniform(-28, 28) * (1 - t * 0.3), 470 - t * 230}, dice.uniform(18, 30), 0.3 + 0.5 * t);
    }
    for (int ring = 0; ring < 3; ++ring)
        for (int i = 0; i < 40; ++i) {
            const double a = dice.uniform(pi * 1.02, pi * 1.98);
            const double rx = 150 - ring * 35, ry = 80 - ring * 20;
            puff({400 + std::cos(a) * rx * dice.uniform(0.4, 1.0), 215 + std::sin(a) * ry * dice.uniform(0.2, 1.0) + ring * 10},
                 dice.uniform(22, 42), 0.35 + ring * 0.25);
        }
    for (int i = 0; i < 24; ++i)
        puff({400 + dice.uniform(-170, 170), 240 + dice.uniform(-10, 20)}, dice.uniform(18, 30), 0.2);
    // The ground ring of dust and the blasted woods.
    for (int i = 0; i < 50; ++i)
        puff({dice.uniform(-20, 820), 520 + dice.uniform(-20, 20)}, dice.uniform(20, 45), 0.25);
    setColour(cr, rgb(18, 8, 8));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 600);
    for (double x = 0; x <= 800; x += 10)
        cairo_line_to(cr, x, 540 + 10 * std::sin(x / 47) + 6 * std::sin(x / 13));
    cairo_line_to(cr, 800, 600);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 9; ++i) {
        const double x = 40 + i * 92 + dice.uniform(-20, 20);
        const double h = dice.uniform(40, 90);
        const double lean = (x - 400) / 400 * 0.5;  // blown away from the blast
        cairo_set_line_width(cr, 5);
        cairo_move_to(cr, x, 550);
        cairo_line_to(cr, x + lean * h, 550 - h);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 2);
        for (int b = 0; b < 4; ++b) {
            const double y = 550 - h * (0.4 + b * 0.15);
            const double bx = x + lean * h * (0.4 + b * 0.15);
            cairo_move_to(cr, bx, y);
            cairo_line_to(cr, bx + lean * 30 + (b % 2 ? 10 : -10), y - 12);
            cairo_stroke(cr);
        }
    }
}

// What a screen's captions show: the keyboard's keys, or the pad's buttons where it has them.
enum class Keys { keyboard, pad };

std::string keyOf(Keys keys, const std::string& key, const std::string& button)
{
    return keys == Keys::pad ? "(" + button + ")" : key;
}

void startScreen(Screen& s, Keys keys)
{
    cairo_t* cr = s.cr;
    // The hero, big, on the left.
    cairo_save(cr);
    cairo_translate(cr, 190, 585);
    cairo_scale(cr, 5.6, 5.6);
    paintHero(cr, 0, -12);
    cairo_restore(cr);
    title(s, "THE VARROK", 128, 100);
    bloodDrips(cr, 130, 670, 132, 5);
    const Box menu = panel(s, 400, 200, 370, 355);
    menuList(s, {{keyOf(keys, C_("keycap", "SPACE"), "A"), _("New game"), ""}, {keyOf(keys, "F1", "X"), _("Load game"), ""},
                 {keyOf(keys, "T", "LB"), _("Time attack"), ""}, {keyOf(keys, "O", "START"), _("Settings"), ""},
                 {"H", _("How to play"), ""}, {"C", _("Credits"), ""},
                 // TRANSLATORS: the start menu's last entry: it leaves the game.
                 {keyOf(keys, C_("keycap", "ESCAPE"), "B"), _("Exit"), ""}},
             425, 245, 130, 42, menu);
    const std::string toggle = _("Alt + Return: window / full screen");
    saying(s, toggle, 585, 545, fittedSize(s, toggle, 13, menu.right - menu.left - 16, false, 11), rgb(180, 160, 140), menu,
           0.5);
}

// Escape and "Back" below the panel, the key left of the middle.
void backKey(Screen& s, const std::string& key, double baseline)
{
    const double right = 300 + keycapWidth(s.cr, key, 16);
    keycap(s, key, 300, baseline, 16, s.picture);
    const std::string back = _("Back");
    saying(s, back, std::max(400.0, right + 8), baseline, fittedSize(s, back, 20, 330, true, 15), paleText, s.picture, 0,
           true);
}

void difficultyScreen(Screen& s, bool badass, Keys keys)
{
    cairo_t* cr = s.cr;
    title(s, _("CHOOSE YOUR FATE"), 110, 64);
    const Box menu = panel(s, 150, 170, 500, badass ? 330 : 250);
    std::vector<Choice> choices = {{keyOf(keys, "F1", "X"), _("Puppies"), _("For the faint of heart")},
                                   {keyOf(keys, "F2", "Y"), _("Nerves of steel"), _("For real barbarians")}};
    if (badass)
        choices.push_back({keyOf(keys, "F3", "RB"), _("One man army"), _("You earned it. Now bleed for it.")});
    menuList(s, choices, 185, 240, 90, 80, menu);
    backKey(s, keyOf(keys, C_("keycap", "ESCAPE"), "B"), 570);
    // The brute waits for the puppies.
    cairo_save(cr);
    cairo_translate(cr, 690, 590);
    cairo_scale(cr, -2.6, 2.6);
    paintActor(cr, "badbrother", "laugh0");
    cairo_restore(cr);
}

// The rows of keys and what they do are the game's to draw, from the keys the player bound;
// the picture holds the panel they stand in (rows from y 172, 29 apart) and what is always true.
void howtoScreen(Screen& s)
{
    title(s, _("HOW TO KILL"), 95, 64);
    const Box controls = panel(s, 70, 130, 660, 400);
    const double room = controls.right - controls.left - 20;
    const std::string exit = _("A level ends at its EXIT sign.");
    saying(s, exit, 400, 490, fittedSize(s, exit, 17, room, true, 13), rgb(230, 190, 120), controls, 0.5, true);
    const std::string tips = _("Ale and cigars heal you. Weapons fall from the sky. Kill them all.");
    saying(s, tips, 400, 514, fittedSize(s, tips, 17, room, false, 13), rgb(230, 190, 120), controls, 0.5);
    backKey(s, C_("keycap", "ESCAPE"), 575);
}

enum class Ending { completed, cheated, failed };

// The dark, blood-spattered ground of the screens between levels; red for a death.
void darkGround(Screen& s, bool death)
{
    cairo_t* cr = s.cr;
    cairo_pattern_t* back = cairo_pattern_create_radial(400, 260, 50, 400, 300, 520);
    if (death) {
        cairo_pattern_add_color_stop_rgb(back, 0, 0.22, 0.05, 0.05);
        cairo_pattern_add_color_stop_rgb(back, 1, 0.04, 0.01, 0.01);
    } else {
        cairo_pattern_add_color_stop_rgb(back, 0, 0.2, 0.14, 0.1);
        cairo_pattern_add_color_stop_rgb(back, 1, 0.05, 0.03, 0.03);
    }
    cairo_set_source(cr, back);
    cairo_paint(cr);
    cairo_pattern_destroy(back);
    bloodSplat(cr, {90, 520}, 40, 21, withAlpha(rgb(100, 8, 6), 0.7));
    bloodSplat(cr, {720, 90}, 30, 22, withAlpha(rgb(100, 8, 6), 0.6));
}

// `last`: nothing follows the level (the end of a game), so there is no next level to offer
// and no game to save.
void statisticsScreen(Screen& s, Ending ending, Keys keys, bool last = false)
{
    cairo_t* cr = s.cr;
    darkGround(s, ending == Ending::failed);

    title(s, ending == Ending::failed ? _("YOU DIED") : _("LEVEL COMPLETE"), 72, 54);
    // The values are drawn from x 400; their rows get a dark band, their labels sit left.
    // TRANSLATORS: the statistics after a level, each label right of its value.
    const std::string labels[] = {_("Level"), _("Time"), _("Kills"), _("Accuracy"), _("Damage dealt / taken"), _("Score")};
    const double rows[] = {112, 159, 206, 253, 300, 347};
    for (int i = 0; i < 6; ++i)
        saying(s, labels[i], 380, rows[i] + 29, fittedSize(s, labels[i], 24, 380 - 92, true, 16), bone,
               band(s, 80, rows[i] - 2, 540, 44), 1, true);
    // The keys on a band of their own below, clear of the picture on the right.
    if (last)
        keyRow(s, {{keyOf(keys, C_("keycap", "SPACE"), "A"), _("Go on")}}, band(s, 80, 426, 540, 40), 452, 16, 19);
    else
        keyRow(s,
               {{keyOf(keys, C_("keycap", "SPACE"), "A"), ending == Ending::failed ? _("Try again") : _("Next level")},
                {keyOf(keys, C_("keycap", "ESCAPE"), "B"), _("Menu")},
                {keyOf(keys, "F1", "X"), _("Save game")}},
               band(s, 80, 426, 540, 40), 452, 16, 19);
    if (ending == Ending::failed) {
        // A grave with the horned helmet on it.
        Look stone;
        stone.fill = rgb(90, 86, 90);
        stone.rim = 2;
        inked(cr, [&] {
            cairo_move_to(cr, 640, 590);
            cairo_line_to(cr, 640, 500);
            cairo_arc(cr, 690, 500, 50, pi, 2 * pi);
            cairo_line_to(cr, 740, 590);
            cairo_close_path(cr);
        }, stone);
        // TRANSLATORS: carved on the hero's gravestone, in 80 pixels.
        const std::string rip = _("R.I.P.");
        saying(s, rip, 690, 520, fittedSize(s, rip, 22, 80, true, 14), rgb(40, 36, 40), {645, 460, 735, 590}, 0.5, true);
        cairo_save(cr);
        cairo_translate(cr, 690, 462);
        cairo_scale(cr, 2.2, 2.2);
        cairo_translate(cr, -16, -16);
        cairo_restore(cr);
        setColour(cr, rgb(30, 16, 12));
        cairo_rectangle(cr, 560, 588, 240, 12);
        cairo_fill(cr);
    } else {
        // The hero over a heap of skulls.
        Dice dice(31);
        for (int i = 0; i < 26; ++i) {
            const double px = 690 + dice.uniform(-80, 80) * (1 - i / 40.0);
            const double py = 592 - dice.uniform(0, 50) * (1 - std::fabs(px - 690) / 100);
            Look skull;
            skull.fill = rgb(220, 210, 184);
            skull.rim = 1.4;
            inked(cr, [&] { pathEllipse(cr, {px, py}, 10, 9); }, skull);
            setColour(cr, ink);
            cairo_new_path(cr);
            pathEllipse(cr, {px - 3.5, py}, 2.5, 3);
            pathEllipse(cr, {px + 3.5, py}, 2.5, 3);
            cairo_fill(cr);
        }
        cairo_save(cr);
        cairo_translate(cr, 700, 548);
        cairo_scale(cr, 2.9, 2.9);
        paintHero(cr, 0, -30);
        cairo_restore(cr);
    }
    if (ending == Ending::cheated) {
        // The stamp of shame, across the bottom corner between the keys and the picture's edge.
        cairo_save(cr);
        cairo_translate(cr, 300, 534);
        cairo_rotate(cr, -0.12);
        setColour(cr, withAlpha(rgb(200, 20, 20), 0.85));
        cairo_set_line_width(cr, 5);
        cairo_new_path(cr);
        pathRoundedRect(cr, -170, -42, 340, 70, 8);
        const Box stamp = pathBox(cr);
        s.frame("CHEATER! stamp", stamp.grown(2.5), s.picture);
        cairo_stroke(cr);
        cairo_new_path(cr);
        const std::string cheater = _("CHEATER!");
        textPath(cr, cheater, 0, 14, fittedSize(s, cheater, 52, 310, true, 30), true, 0.5);
        s.label(cheater, pathBox(cr), stamp);
        cairo_fill(cr);
        cairo_restore(cr);
        const std::string shame = _("No glory for you.");
        saying(s, shame, 300, 588, fittedSize(s, shame, 14, 340, false, 12), rgb(220, 150, 140), s.picture, 0.5);
    }
}

// Logos: shown one by one on black at the start.
void logo(Screen& s, int which)
{
    cairo_t* cr = s.cr;
    const Pt c{240, 100};
    if (which == 0) {
        // Harvulon: a scythe across a harvest moon.
        cairo_pattern_t* moon = cairo_pattern_create_radial(c.x - 20, c.y - 20, 10, c.x, c.y, 70);
        cairo_pattern_add_color_stop_rgb(moon, 0, 1, 0.9, 0.6);
        cairo_pattern_add_color_stop_rgb(moon, 1, 0.85, 0.45, 0.15);
        cairo_set_source(cr, moon);
        cairo_new_path(cr);
        pathEllipse(cr, c, 70, 70);
        cairo_fill(cr);
        cairo_pattern_destroy(moon);
        Look wood;
        wood.fill = rgb(80, 50, 30);
        wood.rim = 2;
        limb(cr, c + Pt{-60, 60}, c + Pt{50, -60}, 4, 4, wood);
        Look blade;
        blade.fill = rgb(210, 214, 224);
        blade.rim = 2;
        inked(cr, [&] {
            cairo_move_to(cr, c.x + 48, c.y - 58);
            cairo_curve_to(cr, c.x + 10, c.y - 100, c.x - 60, c.y - 80, c.x - 90, c.y - 30);
            cairo_curve_to(cr, c.x - 50, c.y - 62, c.x + 10, c.y - 76, c.x + 40, c.y - 48);
            cairo_close_path(cr);
        }, blade);
        Lettering style;
        style.top = rgb(255, 230, 170);
        style.bottom = rgb(200, 110, 30);
        lettering(s, "HARVULON", 240, 218, 46, 0.5, style, s.picture);
    } else if (which == 1) {
        // Fasko: a microphone shouting out sound waves.
        Look metal;
        metal.fill = rgb(170, 174, 186);
        metal.rim = 2.5;
        inked(cr, [&] { pathRoundedRect(cr, c.x - 22, c.y - 70, 44, 80, 22); }, metal);
        setColour(cr, withAlpha(ink, 0.6));
        cairo_set_line_width(cr, 2);
        for (double y = c.y - 55; y < c.y; y += 9) {
            cairo_move_to(cr, c.x - 18, y);
            cairo_line_to(cr, c.x + 18, y);
            cairo_stroke(cr);
        }
        Look stand;
        stand.fill = rgb(60, 60, 66);
        stand.rim = 2;
        limb(cr, c + Pt{0, 10}, c + Pt{0, 50}, 4, 4, stand);
        inked(cr, [&] { pathRoundedRect(cr, c.x - 28, c.y + 48, 56, 8, 4); }, stand);
        setColour(cr, rgb(230, 60, 40));
        cairo_set_line_width(cr, 5);
        for (int k = 1; k <= 3; ++k) {
            cairo_new_path(cr);
            cairo_arc(cr, c.x, c.y - 30, 30 + k * 18, -0.6, 0.6);
            cairo_stroke(cr);
            cairo_new_path(cr);
            cairo_arc(cr, c.x, c.y - 30, 30 + k * 18, pi - 0.6, pi + 0.6);
            cairo_stroke(cr);
        }
        Lettering style;
        style.top = rgb(255, 240, 230);
        style.bottom = rgb(220, 50, 40);
        lettering(s, "FASKO", 240, 218, 50, 0.5, style, s.picture);
    } else {
        // Wendrel: a wolf's head inside a ring of thorns.
        setColour(cr, rgb(60, 120, 60));
        cairo_set_line_width(cr, 5);
        cairo_new_path(cr);
        cairo_arc(cr, c.x, c.y, 72, 0, tau);
        cairo_stroke(cr);
        for (int k = 0; k < 16; ++k) {
            const double a = tau * k / 16;
            cairo_move_to(cr, c.x + std::cos(a) * 72, c.y + std::sin(a) * 72);
            cairo_line_to(cr, c.x + std::cos(a + 0.1) * 84, c.y + std::sin(a + 0.1) * 84);
            cairo_stroke(cr);
        }
        Look fur;
        fur.fill = rgb(110, 110, 120);
        fur.rim = 2.5;
        inked(cr, [&] {
            pathPolygon(cr, {c + Pt{-42, -50}, c + Pt{-20, -20}, c + Pt{20, -20}, c + Pt{42, -50}, c + Pt{40, 0}, c + Pt{18, 40},
                             c + Pt{0, 58}, c + Pt{-18, 40}, c + Pt{-40, 0}});
        }, fur);
        for (double side : {-1.0, 1.0}) {
            setColour(cr, rgb(255, 210, 60));
            cairo_new_path(cr);
            pathPolygon(cr, {c + Pt{side * 10, 0}, c + Pt{side * 28, -8}, c + Pt{side * 24, 4}});
            cairo_fill(cr);
        }
        setColour(cr, ink);
        cairo_new_path(cr);
        pathEllipse(cr, c + Pt{0, 44}, 7, 5);
        cairo_fill(cr);
        Lettering style;
        style.top = rgb(220, 255, 210);
        style.bottom = rgb(50, 130, 60);
        lettering(s, "WENDREL", 240, 218, 46, 0.5, style, s.picture);
    }
}

// The settings: the game writes the rows on the panel; the picture holds what stays.
void settingsScreen(Screen& s, Keys keys)
{
    darkGround(s, false);
    title(s, _("SETTINGS"), 78, 58);
    panel(s, 90, 112, 620, 418);
    std::vector<std::pair<std::string, std::string>> legend;
    if (keys == Keys::pad)
        // TRANSLATORS: the settings screen's keys: "Set" binds a key to an action, "Clear" unbinds one.
        legend = {{"(D-PAD)", _("Choose and change")}, {"(A)", _("Set")}, {"(B)", _("Back")}};
    else
        legend = {{"\xE2\x86\x91\xE2\x86\x93", _("Choose")}, {"\xE2\x86\x90\xE2\x86\x92", _("Change")},
                  {C_("keycap", "RETURN"), _("Set")}, {C_("keycap", "DELETE"), _("Clear")}, {C_("keycap", "ESCAPE"), _("Back")}};
    keyRow(s, legend, band(s, 60, 544, 680, 44), 572, 16, 18);
}

// The levels and their best times are the game's to draw, in the panel: rows from y 200.
void timeAttackScreen(Screen& s, Keys keys)
{
    darkGround(s, false);
    title(s, _("TIME ATTACK"), 78, 58);
    panel(s, 90, 112, 620, 418);
    std::vector<std::pair<std::string, std::string>> legend;
    if (keys == Keys::pad)
        legend = {{"(D-PAD)", _("Level and difficulty")}, {"(A)", _("Play")}, {"(B)", _("Back")}};
    else
        legend = {{"\xE2\x86\x91\xE2\x86\x93", _("Level")}, {"\xE2\x86\x90\xE2\x86\x92", _("Difficulty")},
                  {C_("keycap", "RETURN"), _("Play")}, {C_("keycap", "ESCAPE"), _("Back")}};
    keyRow(s, legend, band(s, 60, 544, 680, 44), 572, 16, 18);
}

}  // namespace

void addScreenRecipes(Recipes& recipes)
{
    // Painted with the game's figures, so remade when the hero or these kinds change.
    const std::vector<std::string> sources =
        withCore(actorSources({"badbrother"}), {"Screens.cpp", "Figures.h", "Hero.cpp", "Words.cpp", "Words.h"});
    // A picture with words comes in every language, its words from that language's catalog.
    auto add = [&](const std::string& englishPath, const std::string& family, const std::string& params, int w, int h,
                   std::function<void(Screen&)> paint, const std::string& language = "en") {
        const bool english = language == "en";
        const std::string path = localisedPath(englishPath, language);
        addPicture(recipes, path, english ? family : family + " " + language, sources,
                   english ? params : params + " " + language + " " + catalogStamp(language), w, h,
                   [path, w, h, paint, language](Canvas& canvas) {
                       Speaking speaking(language);
                       Screen screen{canvas.cr(), {0, 0, double(w), double(h)}, {}};
                       paint(screen);
                       screen.check(path);
                   });
    };
    const std::string dir = "./images/screens/";
    add(dir + "nuke_bg.png", family, "nuke", 800, 600, nukeBackground);
    for (const std::string& language : languages()) {
        add(dir + "howto.png", family, "how to", 800, 600, howtoScreen, language);
        // Each screen with keys on it twice: the keyboard's, and the pad's for a player with one.
        for (const Keys keys : {Keys::keyboard, Keys::pad}) {
            const std::string pad = keys == Keys::pad ? "_pad" : "";
            const std::string with = keys == Keys::pad ? " pad" : "";
            auto screen = [&](const std::string& name, const std::string& params, std::function<void(Screen&)> paint) {
                add(dir + name + pad + ".png", family, params + with, 800, 600, std::move(paint), language);
            };
            screen("start_exit", "start", [keys](Screen& s) { startScreen(s, keys); });
            screen("difficulty", "difficulty", [keys](Screen& s) { difficultyScreen(s, false, keys); });
            screen("difficulty_badass", "difficulty badass", [keys](Screen& s) { difficultyScreen(s, true, keys); });
            screen("level_end_stats", "stats", [keys](Screen& s) { statisticsScreen(s, Ending::completed, keys); });
            screen("level_end_stats_cheats", "stats cheats",
                   [keys](Screen& s) { statisticsScreen(s, Ending::cheated, keys); });
            screen("level_end_stats_final", "stats final",
                   [keys](Screen& s) { statisticsScreen(s, Ending::completed, keys, true); });
            screen("level_end_stats_cheats_final", "stats cheats final",
                   [keys](Screen& s) { statisticsScreen(s, Ending::cheated, keys, true); });
            screen("level_failure", "failure", [keys](Screen& s) { statisticsScreen(s, Ending::failed, keys); });
            screen("settings", "settings", [keys](Screen& s) { settingsScreen(s, keys); });
            screen("time_attack", "time attack", [keys](Screen& s) { timeAttackScreen(s, keys); });
        }
    }
    const char* logos[] = {"harvulon", "fasko", "wendrel"};
    for (int i = 0; i < 3; ++i)
        add(std::string("./images/logos/") + logos[i] + ".png", "logos", logos[i], 480, 240, [i](Screen& s) { logo(s, i); });
}
