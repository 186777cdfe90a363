/*
 * Loads a picture into an image its caller owns, first choosing the smoothing for the current
 * window and scaling mode; without a window the image keeps the smoothing it had.
 */
#include "app/screens/ScreenPicture.h"

#include "app/Globals.h"
#include "app/LocalisedFiles.h"
#include "app/Window.h"

#include <iostream>
#include <stdexcept>

void loadScreenPicture(BigImage& image, const std::string& path)
{
    std::cout << "loading " << localisedFile(path) << std::endl;
    if (theWindow)
        image.setSmooth(smoothPicturesAt(windowPictureArea(), scaleMode));
    if (std::string problem; !image.LoadFromFile(path, problem))
        throw std::runtime_error("FATAL ERROR: \"loading big image\": " + path + " " + problem);
}
