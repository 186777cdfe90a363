#include "map/BlockImages.h"

#include "app/Resources.h"

#include <string>


std::vector<const sf::Texture*> blockImages;

void loadBlockImages()
{
    // Every load refills the table; after the first level the cache makes this a lookup per entry.
    blockImages.assign(blockImageCount, nullptr);
    for (int index = 0; index < blockImageCount; ++index)
        blockImages[index] = &loadImage(blockImagePaths[index]);
}
