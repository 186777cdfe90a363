#include "map/BlockImages.h"

#include "app/PictureCoverage.h"
#include "app/Resources.h"

#include <string>


std::vector<const Picture*> blockImages;
std::vector<bool> opaqueBlockImages;

void loadBlockImages()
{
    // Every load refills the table; after the first level the cache makes this a lookup per entry.
    blockImages.assign(blockImageCount, nullptr);
    opaqueBlockImages.assign(blockImageCount, false);
    for (int index = 0; index < blockImageCount; ++index) {
        blockImages[index] = &loadImage(blockImagePaths[index]);
        const PictureCoverage* coverage = &blockImages[index]->coverage();
        opaqueBlockImages[index] =
            coverage && coverage->opaque({0, 0, coverage->width(), coverage->height()});
    }
}
