// After the last test, the sound pool and the sound buffers go as they do at the game's exit,
// so the audio device closes and the run ends without its complaint.
#include "app/Resources.h"
#include "audio/WeakSound.h"

#include <gtest/gtest.h>

namespace {

class AudioTeardown : public testing::Environment {
public:
    void TearDown() override
    {
        WeakSoundManager::global().shutdown();
        releaseSoundBuffers();
    }
};

[[maybe_unused]] testing::Environment* const audioTeardown = testing::AddGlobalTestEnvironment(new AudioTeardown);

}  // namespace
