#include "actors/ExplosionPictures.h"

#include "app/Resources.h"

#include <cassert>

namespace {

const Picture* broad = nullptr;
const Picture* compact = nullptr;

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

const Picture& broadExplosionPicture()
{
    assert(broad);
    return *broad;
}

const Picture& compactExplosionPicture()
{
    assert(compact);
    return *compact;
}
