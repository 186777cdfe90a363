#include "map/MapCatalogue.h"

#include "app/Globals.h"
#include "app/Resources.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>

namespace {

// Indexed by an entity's type in typeName(), so the order must follow the numeric values of the
// types.
const char* const typeNames[] = {"Enemy", "PowerUp", "Special"};

const int chooserRowWidth = 600;

}  // namespace

namespace {

// chooserOrder() also reports a count, which is not needed here.
constexpr int firstInChooser(int type)
{
    int count = 0;
    return chooserOrder(type, count)[0];
}

}  // namespace

const ChooserKind enemyChooser = {EnemyEntity, firstInChooser(EnemyEntity)};
const ChooserKind powerUpChooser = {PowerUpEntity, firstInChooser(PowerUpEntity)};
const ChooserKind specialChooser = {SpecialEntity, firstInChooser(SpecialEntity)};

std::vector<int> chooserWhats(const ChooserKind& kind)
{
    int count = 0;
    // The array has room for the whole catalogue, but only its first `count` entries belong to
    // this type.
    const std::array<int, catalogueSize> order = chooserOrder(kind.type, count);
    return std::vector<int>(order.begin(), order.begin() + count);
}

const char* whatName(int what)
{
    const CatalogueEntry* entry = catalogueEntry(what);
    return entry ? entry->name : "???";
}

const char* typeName(int type)
{
    return type >= 0 && type < static_cast<int>(std::size(typeNames)) ? typeNames[type] : "???";
}

ChooserList makeChooserList(const ChooserKind& kind)
{
    ChooserList list;
    // Keeps the order of chooserWhats() and stores pointers to the pictures, which must outlive
    // the list.
    for (int what : chooserWhats(kind))
        list.push_back({&loadImage(catalogue[what].icon), what});
    return list;
}

// Result and input share their indexes. Four icons 250 wide land at x = 0, 250, 500 and 0: the
// third brings x to 750, which ends the row.
std::vector<sf::IntRect> chooserLayout(const std::vector<sf::Vector2u>& iconSizes)
{
    std::vector<sf::IntRect> layout;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (const sf::Vector2u& size : iconSizes) {
        const int width = static_cast<int>(size.x);
        const int height = static_cast<int>(size.y);
        rowHeight = std::max(rowHeight, height);
        layout.emplace_back(x, y, width, height);
        x += width;
        // The icon that crosses the row's end stays on it, reaching past 600.
        if (x >= chooserRowWidth) {
            // The next row starts below the tallest icon of this one, including the icon that
            // crossed the end.
            y += rowHeight;
            rowHeight = 0;
            x = 0;
        }
    }
    return layout;
}

// Gives the index of the icon under the mouse, or -1. All four edges count as inside, so a point
// on the edge shared by two icons goes to the earlier one.
int chooserPick(const std::vector<sf::IntRect>& layout, sf::Vector2f mouse, bool buttonHeld)
{
    if (!buttonHeld)
        return -1;
    for (std::size_t index = 0; index < layout.size(); ++index) {
        const sf::IntRect& icon = layout[index];
        if (mouse.x >= icon.left && mouse.x <= icon.left + icon.width && mouse.y >= icon.top &&
            mouse.y <= icon.top + icon.height)
            return static_cast<int>(index);
    }
    return -1;
}

int drawChooser(sf::RenderTarget& target, const ChooserList& list, int& selection, sf::Vector2f mouse,
                bool buttonHeld)
{
    std::vector<sf::Vector2u> sizes;
    for (const ChooserEntry& entry : list)
        sizes.push_back(entry.icon->size());
    const std::vector<sf::IntRect> layout = chooserLayout(sizes);

    sf::Sprite icon;
    for (std::size_t index = 0; index < list.size(); ++index) {
        showPicture(icon, *list[index].icon);
        icon.setPosition(static_cast<float>(layout[index].left), static_cast<float>(layout[index].top));
        // Compared before the pick below, so a newly picked icon turns red on the next call. Every
        // entry with the selected number is marked.
        icon.setColor(list[index].what == selection ? sf::Color(255, 0, 0, 255) : sf::Color::White);
        target.draw(icon);
    }

    const int picked = chooserPick(layout, mouse, buttonHeld);
    // Without a pick `selection` keeps its value. While the button stays down over an icon, each
    // call reports it again.
    if (picked >= 0)
        selection = list[picked].what;
    return picked;
}

int drawChooser(const ChooserList& list, int& selection)
{
    // Converts the pixel position through the window's current view, the one the icons are drawn
    // in, so both use the same coordinates.
    const sf::Vector2f mouse = theWindow->mapPixelToCoords(sf::Mouse::getPosition(*theWindow));
    return drawChooser(*theWindow, list, selection, mouse, sf::Mouse::isButtonPressed(sf::Mouse::Left));
}

void drawMapEntityMarkers(sf::RenderTarget& target, const Map& map)
{
    // The same 30 × 30 box is where the editor's click removes a record.
    sf::RectangleShape box(sf::Vector2f(30, 30));
    // Puts the entity's point at the middle of the bottom edge: the box reaches 15 to either side
    // and 30 upwards.
    box.setOrigin(15, 30);
    box.setFillColor(sf::Color::Black);
    box.setOutlineThickness(1);
    box.setOutlineColor(sf::Color::Red);

    const sf::Font& font = loadFont("./fonts/abcde.fgh");
    sf::Text typeText("", font, 10);
    typeText.setFillColor(sf::Color::Green);
    typeText.setOrigin(0, 30);
    sf::Text whatText("", font, 10);
    // Both labels start at the box's middle, the type 30 above the point and the name 15 above it,
    // so they do not overlap.
    whatText.setOrigin(0, 15);

    // Later records are drawn over earlier ones where markers overlap.
    for (const MapEntity& entity : map.entities()) {
        const sf::Vector2f point(entity.x, entity.y);
        box.setPosition(point);
        typeText.setPosition(point);
        typeText.setString(typeName(entity.type));
        whatText.setPosition(point);
        whatText.setString(whatName(entity.what));
        target.draw(box);
        target.draw(whatText);
        target.draw(typeText);
    }
}

void drawMapEntityMarkers(const Map& map)
{
    drawMapEntityMarkers(*theWindow, map);
}
