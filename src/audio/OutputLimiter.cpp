#include "audio/OutputLimiter.h"

#include <AL/alc.h>
#include <AL/alext.h>
#include <SFML/Audio/Listener.hpp>

#include <iostream>

namespace {

// The limiter takes a few milliseconds to close, so the sharpest blasts would still reach full
// scale: the mix runs 8 dB under the files' own levels (in the replayed minute of level 1 three
// barrels go off in one frame as the hero taunts over the kills, and the mix peaks at up to
// -1.2 dBFS) and the limiter catches anything louder.
constexpr float mixVolume = 40;  // percent

}  // namespace

void limitAudioOutput()
{
    sf::Listener::setGlobalVolume(mixVolume);
    ALCcontext* context = alcGetCurrentContext();
    ALCdevice* device = context ? alcGetContextsDevice(context) : nullptr;
    if (!device) {
        std::cout << "audio output limiter: no audio device" << std::endl;
        return;
    }
    if (!alcIsExtensionPresent(device, "ALC_SOFT_output_limiter") || !alcIsExtensionPresent(device, "ALC_SOFT_HRTF")) {
        std::cout << "audio output limiter: not offered by this audio library" << std::endl;
        return;
    }
    auto reset = reinterpret_cast<LPALCRESETDEVICESOFT>(alcGetProcAddress(device, "alcResetDeviceSOFT"));
    const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    if (!reset || !reset(device, attributes)) {
        std::cout << "audio output limiter: the audio device refused it" << std::endl;
        return;
    }
    ALCint on = ALC_FALSE;
    alcGetIntegerv(device, ALC_OUTPUT_LIMITER_SOFT, 1, &on);
    std::cout << "audio output limiter: " << (on ? "on" : "off") << std::endl;
}
