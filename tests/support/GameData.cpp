/*
 * Builds the surroundings a level needs in a test: links to the assets, a level file written from
 * inline rows, one shared window and a World loaded from that file. The fixture's ScratchDir
 * member is constructed before the constructor body runs, so the links and test.lvl land in the
 * scratch directory, where relative paths find them.
 */
#include "support/GameData.h"

#include "actors/ExplosionPictures.h"
#include "app/Globals.h"
#include "app/Random.h"
#include "world/HUD.h"
#include "world/World.h"

#include <sstream>

void linkGameData(const std::filesystem::path& into)
{
    const std::filesystem::path data = VARROK_DATA_DIR;
    for (const char* folder : {"images", "sounds", "music", "fonts"})
        std::filesystem::create_directory_symlink(data / folder, into / folder);
}

Picture sizedPicture(unsigned width, unsigned height)
{
    auto texture = std::make_unique<sf::Texture>();
    texture->create(width, height);
    return Picture({width, height}, std::move(texture), PictureCoverage());
}

sf::RenderWindow& useTestWindow()
{
    // Created on the first call and shared by all later ones.
    static sf::RenderWindow* window = [] {
        auto* created = new sf::RenderWindow(sf::VideoMode(800, 600), "tests", sf::Style::Close);
        return created;
    }();
    theWindow = window;
    // Undoes a view that an earlier test may have set.
    window->setView(window->getDefaultView());
    return *window;
}

std::string levelText(const std::vector<std::string>& rows, const std::vector<MapEntity>& entities)
{
    std::ostringstream text;
    // The first row alone gives the width, so there must be at least one row and all must be
    // equally long.
    text << rows[0].size() << ' ' << rows.size() << '\n';
    for (const std::string& row : rows) {
        // Each block is three numbers: type code, foreground, background. A space becomes "32 0
        // 0".
        for (char type : row)
            text << ' ' << static_cast<int>(type) << ' ' << (type == blockCharacter(BlockType::solid) ? 72 : 0) << ' ' << 0;
        text << '\n';
    }
    text << entities.size() << '\n';
    for (const MapEntity& entity : entities)
        text << entity.x << ' ' << entity.y << ' ' << entity.type << ' ' << entity.what << '\n';
    return text.str();
}

WorldTest::WorldTest()
{
    linkGameData(dir.path());
    Random::seed(1);
    // As in the running game, where they are loaded once at start-up.
    preloadExplosionPictures();
}

WorldTest::~WorldTest()
{
    // The global pointer is cleared before the World goes, so it never points to a destroyed one.
    currentWorld = nullptr;
    world.reset();
    releaseExplosionPictures();
}

World& WorldTest::makeWorld(const std::vector<std::string>& rows, const std::vector<MapEntity>& entities)
{
    writeFile("test.lvl", levelText(rows, entities));
    currentWorld = nullptr;
    world.reset();
    world = std::make_unique<World>("test.lvl");
    currentWorld = world.get();
    return *world;
}
