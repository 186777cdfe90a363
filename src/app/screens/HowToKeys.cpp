/*
 * Lays out the how-to screen's rows once, on construction, and afterwards only draws them.
 * howToRows pairs key labels with translated actions, taking bound keys through boundKeys and
 * keycapLabel. The constructor turns each row into cap triangles in caps_ and texts in texts_.
 * Nothing follows later changes to the bindings or the language, so a new object is needed to show
 * them.
 */
#include "app/screens/HowToKeys.h"

#include "app/Resources.h"
#include "app/Translate.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// The panel the picture draws for the rows, at (70, 130), 660 x 400: keys from its left, the
// actions from the middle, the lines below the rows are the picture's own.
constexpr float keyColumn = 100;
// Keys may fill 430 - 100 - 20 = 310 units before this column; the 20 keeps the caps off the
// words.
constexpr float actionColumn = 430;
// The first row's baseline; with eleven rows 29 apart the last one is at 172 + 10 * 29 = 462.
constexpr float firstBaseline = 172;
constexpr float rowStep = 29;
constexpr float keySize = 15;
constexpr float actionSize = 20;
// The panel's right edge, 70 + 660 = 730, less a margin of 14, leaves 286 units for the words.
constexpr float actionWidth = 730 - 14 - actionColumn;
constexpr float capGap = 7;

// The picture's colours: bone caps with an ink rim and brown letters, pale words on a dark shadow.
const sf::Color bone(232, 222, 196);
const sf::Color boneShade(206, 194, 166);
const sf::Color ink(22, 14, 12);
const sf::Color capLetters(40, 24, 20);
const sf::Color paleText(236, 230, 214);

// A row here replaces the plain upper-case name. The binding's spelling must equal what
// bindingName returns, or the row is not found.
struct CapName {
    const char* binding;  // the binding's name
    const char* cap;      // in English; the player's language has its own
};

// TRANSLATORS: (context "keycap") a key's name on a keycap, in capitals as printed on keyboards.
// Arrows as arrows, and words where the settings file's names run together.
const CapName capNames[] = {
    {"Left", "\u2190"},
    {"Right", "\u2192"},
    {"Up", "\u2191"},
    {"Down", "\u2193"},
    {"MouseLeft", NC_("keycap", "LEFT BUTTON")},
    {"MouseRight", NC_("keycap", "RIGHT BUTTON")},
    {"MouseMiddle", NC_("keycap", "MIDDLE BUTTON")},
    {"MouseBack", NC_("keycap", "BACK BUTTON")},
    {"MouseForward", NC_("keycap", "FORWARD BUTTON")},
    {"PageUp", NC_("keycap", "PAGE UP")},
    {"PageDown", NC_("keycap", "PAGE DOWN")},
    {"LControl", NC_("keycap", "CTRL")},
    {"RControl", NC_("keycap", "RIGHT CTRL")},
    {"LShift", NC_("keycap", "SHIFT")},
    {"RShift", NC_("keycap", "RIGHT SHIFT")},
    {"LAlt", NC_("keycap", "ALT")},
    {"RAlt", NC_("keycap", "ALT GR")},
    {"LSystem", NC_("keycap", "SUPER")},
    {"RSystem", NC_("keycap", "RIGHT SUPER")},
    {"Return", NC_("keycap", "RETURN")},
    {"Escape", NC_("keycap", "ESCAPE")},
    {"Space", NC_("keycap", "SPACE")},
    {"Tab", NC_("keycap", "TAB")},
    {"Backspace", NC_("keycap", "BACKSPACE")},
    {"Delete", NC_("keycap", "DELETE")},
    {"Insert", NC_("keycap", "INSERT")},
    {"Home", NC_("keycap", "HOME")},
    {"End", NC_("keycap", "END")},
    {"Menu", NC_("keycap", "MENU")},
    {"Pause", NC_("keycap", "PAUSE")},
};

// Empty slots are left out. An action with no key gets the one label "NONE", so a row has at least
// one cap and the constructor does not divide by a width of zero.
std::vector<std::string> boundKeys(const Bindings& bindings, Action action)
{
    std::vector<std::string> keys;
    for (const Binding& binding : bindings.of(action))
        if (!binding.empty())
            keys.push_back(keycapLabel(binding));
    if (keys.empty())
        keys.push_back(C_("keycap", "NONE"));
    return keys;
}

// A rounded rectangle as triangles: a fan around its centre.
void roundedRectangle(sf::VertexArray& into, sf::FloatRect box, float radius, sf::Color colour)
{
    // Five points per corner make an outline of 20 points, hence 20 triangles and 60 vertices.
    constexpr int cornerSteps = 4;
    std::vector<sf::Vector2f> outline;
    const sf::Vector2f centres[] = {{box.left + box.width - radius, box.top + radius},
                                    {box.left + box.width - radius, box.top + box.height - radius},
                                    {box.left + radius, box.top + box.height - radius},
                                    {box.left + radius, box.top + radius}};
    // The corners run clockwise on the screen from the top right, in the order of `centres`;
    // another order would make the outline cross itself.
    for (int corner = 0; corner < 4; ++corner)
        for (int step = 0; step <= cornerSteps; ++step) {
            // Each corner sweeps a quarter turn, with y growing downwards. Corner 0 goes from -90
            // degrees (straight up) to 0 (right); its step 2 gives (0 - 1 + 0.5) * 90 = -45.
            const float angle = (corner - 1 + static_cast<float>(step) / cornerSteps) * 1.5707964f;
            outline.push_back(centres[corner] + radius * sf::Vector2f(std::cos(angle), std::sin(angle)));
        }
    const sf::Vector2f middle(box.left + box.width / 2, box.top + box.height / 2);
    // The remainder joins the last point to the first and closes the shape.
    for (std::size_t i = 0; i < outline.size(); ++i) {
        into.append({middle, colour});
        into.append({outline[i], colour});
        into.append({outline[(i + 1) % outline.size()], colour});
    }
}

// `words` is UTF-8 and has to be converted, or arrows and accented letters would come out wrong. A
// fraction in `size` is dropped. The text keeps only a pointer to its font, which must outlive it.
sf::Text boldText(const std::string& words, float size, sf::Color colour)
{
    sf::Text text(sf::String::fromUtf8(words.begin(), words.end()), loadFont(gameFontPath),
                  static_cast<unsigned>(size));
    text.setStyle(sf::Text::Bold);
    text.setFillColor(colour);
    return text;
}

}  // namespace

// Looks the name up in capNames first; a name not listed there, such as a letter's, is put in
// capitals as it is.
std::string keycapLabel(Binding binding)
{
    const std::string name = bindingName(binding);
    for (const CapName& entry : capNames)
        if (name == entry.binding)
            return inContext("keycap", entry.cap);
    std::string cap;
    // toupper is undefined for negative values, which a plain char may hold, hence the cast.
    for (const char c : name)
        cap += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return cap;
}

// The order here is the order on the screen. The mouse, O, Alt with Return and Escape rows are
// written out and do not follow the bindings.
std::vector<HowToRow> howToRows(const Bindings& bindings)
{
    return {
        {boundKeys(bindings, Action::RunLeft), _("Run left")},
        {boundKeys(bindings, Action::RunRight), _("Run right")},
        {boundKeys(bindings, Action::Jump), _("Jump")},
        {{C_("keycap", "MOUSE")}, _("Aim")},
        {boundKeys(bindings, Action::Fire), _("Fire (hold it down)")},
        {boundKeys(bindings, Action::Pause), _("Pause")},
        {{"O"}, _("Settings, while paused")},
        {boundKeys(bindings, Action::GiveUp), _("Give up and try again")},
        {boundKeys(bindings, Action::Restart), _("Race again (T on the menu)")},
        {{C_("keycap", "ALT"), C_("keycap", "RETURN")}, _("Window / full screen")},
        {{C_("keycap", "ESCAPE")}, _("Leave the level")},
    };
}

HowToKeys::HowToKeys(const Bindings& bindings)
{
    // Without graphics no font is loaded, and both members stay empty.
    if (!graphicsEnabled)
        return;
    float baseline = firstBaseline;
    for (const HowToRow& row : howToRows(bindings)) {
        std::vector<sf::Text> labels;
        // The row's full-size width, with a gap after each cap, the last one too. A row of 400 is
        // scaled by 310 / 400 = 0.775; one of 310 or less keeps its size.
        float width = 0;
        for (const std::string& key : row.keys) {
            labels.push_back(boldText(key, keySize, capLetters));
            // A cap is at least 15 * 1.6 = 24 wide, so a single letter does not get a sliver. A
            // label 40 wide gets 40 + 13.5 = 53.5, and the gap makes it 60.5.
            width += std::max(keySize * 1.6f, labels.back().getLocalBounds().width + keySize * 0.9f) + capGap;
        }
        // Four long keys narrow down to fit the column.
        const float scale = std::min(1.0f, (actionColumn - keyColumn - 20) / width);
        float x = keyColumn;
        for (sf::Text& label : labels) {
            label.setScale(scale, scale);
            const float size = keySize * scale;
            // The global bounds already contain the scale, so this is the measured cap width times
            // `scale`, and the row ends where the sum above said.
            const float w = std::max(size * 1.6f, label.getGlobalBounds().width + size * 0.9f);
            const sf::FloatRect cap(x, baseline - size * 1.05f, w, size * 1.45f);
            const float rim = 1.6f;
            // The triangles are drawn in the order they are added: the rim first, the shaded cap
            // over it, then the light face on the upper 60 percent, which leaves the shade showing
            // below.
            roundedRectangle(caps_, {cap.left - rim, cap.top - rim, cap.width + 2 * rim, cap.height + 2 * rim},
                             size * 0.3f + rim, ink);
            roundedRectangle(caps_, cap, size * 0.3f, boneShade);
            roundedRectangle(caps_, {cap.left, cap.top, cap.width, cap.height * 0.6f}, size * 0.3f, bone);
            const sf::FloatRect bounds = label.getLocalBounds();
            // Centred on the cap, its letters' middle a little above the cap's.
            label.setOrigin(std::round(bounds.left + bounds.width / 2), std::round(bounds.top + bounds.height / 2));
            // Whole coordinates keep the small letters from being blurred between pixels.
            label.setPosition(std::round(x + w / 2), std::round(cap.top + cap.height * 0.47f));
            texts_.push_back(label);
            x += w + capGap * scale;
        }
        sf::Text action = boldText(row.action, actionSize, paleText);
        // A longer wording in another language is set smaller, never past the panel.
        while (action.getCharacterSize() > 14 && action.getLocalBounds().width > actionWidth)
            action.setCharacterSize(action.getCharacterSize() - 1);
        // Set after the shrinking loop, because an outline widens the bounds measured there.
        action.setOutlineColor(sf::Color(ink.r, ink.g, ink.b, 230));
        action.setOutlineThickness(1.5f);
        // The library sets a line's baseline one character size below the text's position.
        action.setPosition(actionColumn, baseline - actionSize);
        texts_.push_back(action);
        baseline += rowStep;
    }
}

// The caps go first in a single draw, so that the labels lie on top of them.
void HowToKeys::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    target.draw(caps_, states);
    for (const sf::Text& text : texts_)
        target.draw(text, states);
}
