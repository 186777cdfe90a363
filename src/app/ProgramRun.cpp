#include "app/ProgramRun.h"

#include "actors/ExplosionPictures.h"
#include "app/Gamepad.h"
#include "app/Globals.h"
#include "app/Resources.h"
#include "app/Window.h"
#include "audio/WeakSound.h"

ProgramRun::ProgramRun(Display display)
{
    if (display == Display::Window) {
        window_.window = std::make_unique<sf::RenderWindow>();
        theWindow = window_.window.get();
    }
    preloadExplosionPictures();
}

ProgramRun::~ProgramRun()
{
    releaseExplosionPictures();
}

void ProgramRun::openGameWindow()
{
    createWindow();
}

ProgramRun::WindowSlot::~WindowSlot()
{
    if (window)
        theWindow = nullptr;
}

ProgramRun::Devices::~Devices()
{
    Gamepads::instance().stop();
    WeakSoundManager::global().shutdown();
    releaseSoundBuffers();
}
