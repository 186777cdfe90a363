#include "app/ProgramRun.h"

#include "actors/ExplosionPictures.h"
#include "app/Gamepad.h"
#include "app/Globals.h"
#include "app/Resources.h"
#include "app/Window.h"
#include "audio/WeakSound.h"

#include <malloc.h>

ProgramRun::ProgramRun(Display display)
{
    // Every frame the renderer takes and frees a few MB in small blocks at the top of the heap;
    // handed back to the system each time, they cost every frame its page faults again. Kept, and
    // handed back only where the game lets go of a scene's pictures (ResourceScope). The setting
    // also keeps large blocks (pictures) mapped on their own, so they go as soon as they are freed.
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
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
