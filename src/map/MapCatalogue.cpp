#include "map/MapCatalogue.h"

#include "app/Globals.h"
#include "app/Resources.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>

// clang-format off
const std::array<CatalogueEntry, catalogueSize> catalogue = {{
    // what  name                      type            icon
    { 0, "BadBrother",               EnemyEntity,   "./images/actors/badbrother/laugh0.png"},
    { 1, "Longmoan",                 EnemyEntity,   "./images/actors/longmoan/walk0.png"},
    { 2, "Skarvel",                  EnemyEntity,   "./images/actors/skarvel/idle.png"},
    { 3, "Cigars",                   PowerUpEntity, "./images/powerups/cigar.png"},
    { 4, "Ale",                      PowerUpEntity, "./images/powerups/ale.png"},
    { 5, "FireBlaster",              PowerUpEntity, "./images/powerups/fireblaster.png"},
    { 6, "Bitter",                   EnemyEntity,   "./images/actors/bitter/idle.png"},
    { 7, "GoldenBitter",             EnemyEntity,   "./images/actors/bitter/attack0.png"},
    { 8, "Smoker",                   PowerUpEntity, "./images/powerups/smoker.png"},
    { 9, "StartPosition",            SpecialEntity, "./images/powerups/smoker.png"},        // borrows the Smoker's icon
    {10, "AmazonGirl",               EnemyEntity,   "./images/actors/amazongirl/idle0.png"},
    {11, "DarkGuild",                EnemyEntity,   "./images/actors/darkguild/walk0.png"},
    {12, "BossTeleporterLocation",   SpecialEntity, "./images/actors/darkguild/walk0.png"},
    {13, "EnemySpawnLocation",       SpecialEntity, "./images/actors/longmoan/walk0.png"},  // read by nothing
    {14, "BossPowerUpSpawnLocation", SpecialEntity, "./images/powerups/keg.png"},           // read by nothing
    {15, "Cannon",                   PowerUpEntity, "./images/powerups/cannon.png"},
    {16, "DeathSpreader",            PowerUpEntity, "./images/powerups/death_spreader.png"},
    {17, "Keg",                      PowerUpEntity, "./images/powerups/keg.png"},
    {18, "ExplosiveBarrel",          SpecialEntity, "./images/misc/explosive_barrel.png"},
}};
// clang-format on

namespace {

const int enemyWhats[] = {0, 1, 2, 6, 7, 10, 11};
const int powerUpWhats[] = {3, 4, 17, 5, 8, 15, 16};
const int specialWhats[] = {9, 12, 14, 13, 18};

const char* const typeNames[] = {"Enemy", "PowerUp", "Special"};

const int chooserRowWidth = 600;

}  // namespace

const ChooserKind enemyChooser = {enemyWhats, 0};
const ChooserKind powerUpChooser = {powerUpWhats, 3};
const ChooserKind specialChooser = {specialWhats, 9};

const char* whatName(int what)
{
    return what >= 0 && what < catalogueSize ? catalogue[what].name : "???";
}

const char* typeName(int type)
{
    return type >= 0 && type < static_cast<int>(std::size(typeNames)) ? typeNames[type] : "???";
}

ChooserList makeChooserList(const ChooserKind& kind)
{
    ChooserList list;
    for (int what : kind.whats)
        list.push_back({&loadImage(catalogue[what].icon), what});
    return list;
}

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
            y += rowHeight;
            rowHeight = 0;
            x = 0;
        }
    }
    return layout;
}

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
        sizes.push_back(entry.icon->getSize());
    const std::vector<sf::IntRect> layout = chooserLayout(sizes);

    sf::Sprite icon;
    for (std::size_t index = 0; index < list.size(); ++index) {
        icon.setTexture(*list[index].icon, true);
        icon.setPosition(static_cast<float>(layout[index].left), static_cast<float>(layout[index].top));
        icon.setColor(list[index].what == selection ? sf::Color(255, 0, 0, 255) : sf::Color::White);
        target.draw(icon);
    }

    const int picked = chooserPick(layout, mouse, buttonHeld);
    if (picked >= 0)
        selection = list[picked].what;
    return picked;
}

int drawChooser(const ChooserList& list, int& selection)
{
    const sf::Vector2f mouse = theWindow->mapPixelToCoords(sf::Mouse::getPosition(*theWindow));
    return drawChooser(*theWindow, list, selection, mouse, sf::Mouse::isButtonPressed(sf::Mouse::Left));
}

void drawMapEntityMarkers(sf::RenderTarget& target, const Map& map)
{
    // The same 30 × 30 box is where the editor's click removes a record.
    sf::RectangleShape box(sf::Vector2f(30, 30));
    box.setOrigin(15, 30);
    box.setFillColor(sf::Color::Black);
    box.setOutlineThickness(1);
    box.setOutlineColor(sf::Color::Red);

    const sf::Font& font = loadFont("./fonts/abcde.fgh");
    sf::Text typeText("", font, 10);
    typeText.setFillColor(sf::Color::Green);
    typeText.setOrigin(0, 30);
    sf::Text whatText("", font, 10);
    whatText.setOrigin(0, 15);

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
