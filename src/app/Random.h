// The game's random numbers. The simulation draws from its own stream, seeded for every level
// run, so the same seed and the same inputs give the same level; sound choices draw from a
// second stream, because whether a voice line is still playing is wall-clock time and must
// not shift the simulation's draws.
#pragma once

#include <cstdint>
#include <random>

class RandomStream {
public:
    explicit RandomStream(std::uint32_t seed = 5489u) { this->seed(seed); }

    void seed(std::uint32_t value);

    // A whole number from a to b, both ends included (the bounds may come in either order).
    int integer(int a, int b);

    // A real number uniform on [a, b], both ends reachable.
    float real(float a, float b);

    std::uint32_t seedValue() const { return seed_; }
    // Engine outputs used since the seed; with the seed it fixes the stream's state.
    std::uint64_t draws() const { return engine_.count; }

private:
    struct CountingEngine {
        using result_type = std::mt19937::result_type;
        static constexpr result_type min() { return std::mt19937::min(); }
        static constexpr result_type max() { return std::mt19937::max(); }
        result_type operator()()
        {
            ++count;
            return engine();
        }
        std::mt19937 engine;
        std::uint64_t count = 0;
    };

    CountingEngine engine_;
    std::uint32_t seed_ = 0;
};

// The simulation's stream: everything that changes how a level plays.
namespace Random {

RandomStream& stream();
inline void seed(std::uint32_t value) { stream().seed(value); }
inline int integer(int a, int b) { return stream().integer(a, b); }
inline float real(float a, float b) { return stream().real(a, b); }

}  // namespace Random

// The sound stream: which recording, which pitch, whether an enemy cries out.
namespace SoundRandom {

RandomStream& stream();
inline void seed(std::uint32_t value) { stream().seed(value); }
inline int integer(int a, int b) { return stream().integer(a, b); }
inline float real(float a, float b) { return stream().real(a, b); }

}  // namespace SoundRandom
