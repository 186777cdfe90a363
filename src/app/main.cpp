#include "app/GameFlow.h"
#include "app/Log.h"
#include "app/Resources.h"
#include "audio/WeakSound.h"

#include <exception>
#include <iostream>

int main()
{
    Log log;
    try {
        runGame();
    } catch (const std::exception& error) {
        std::cerr << "FATAL EXCEPTION: " << error.what() << std::endl;
    } catch (...) {
        std::cerr << "UNKNOWN EXCEPTION" << std::endl;
    }
    // The audio device closes with the last sound or buffer: the voices go first, then what they played.
    WeakSoundManager::global().shutdown();
    releaseSoundBuffers();
    return 0;
}
