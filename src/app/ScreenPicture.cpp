/*
 * Logs the path, then loads a big image from it, throwing std::runtime_error on failure.
 */
#include "app/ScreenPicture.h"

#include <iostream>
#include <stdexcept>

void loadScreenPicture(BigImage& image, const std::string& path)
{
    std::cout << "loading " << path << std::endl;
    if (!image.LoadFromFile(path))
        throw std::runtime_error("FATAL ERROR: \"loading big image\"");
}
