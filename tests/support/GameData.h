// Test fixtures that run inside a scratch working directory laid out like the game's data
// directory (the built pictures, sounds, music and font), with a level written inline.
#pragma once

#include "support/ScratchDir.h"

#include "app/Resources.h"
#include "map/Map.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class World;
class HUD;

// Links the built assets into the scratch directory.
void linkGameData(const std::filesystem::path& into);

// A level file from rows of block types (' ', 'F', '[', ']', 'W'); solid blocks get a
// ground picture, the rest none.
std::string levelText(const std::vector<std::string>& rows, const std::vector<MapEntity>& entities = {});

// A picture of the given size and no pixels to speak of, for code that only reads sizes.
Picture sizedPicture(unsigned width, unsigned height);

// One real window for the whole test run, made the game's window; drawing tests need it.
sf::RenderWindow& useTestWindow();

// A World from inline rows, with the HUD, the explosion pictures and currentWorld set as a
// running level has them.
class WorldTest : public ::testing::Test {
protected:
    WorldTest();
    ~WorldTest() override;

    World& makeWorld(const std::vector<std::string>& rows, const std::vector<MapEntity>& entities = {});

    ScratchDir dir;
    std::unique_ptr<World> world;
};

inline MapEntity startAt(float x, float y)
{
    return MapEntity{x, y, 2, 9};
}
