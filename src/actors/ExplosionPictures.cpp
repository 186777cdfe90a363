#include "actors/ExplosionPictures.h"

#include "app/Resources.h"

#include <cassert>

namespace {

const sf::Texture* broad = nullptr;
const sf::Texture* compact = nullptr;

}  // namespace

void preloadExplosionPictures()
{
    broad = &loadImage(broadExplosionPath);
    compact = &loadImage(compactExplosionPath);
}

void releaseExplosionPictures()
{
    // The pictures themselves stay in the cache; only the game's hold on them ends.
    broad = nullptr;
    compact = nullptr;
}

const sf::Texture& broadExplosionPicture()
{
    assert(broad);
    return *broad;
}

const sf::Texture& compactExplosionPicture()
{
    assert(compact);
    return *compact;
}
