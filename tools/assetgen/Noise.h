// Seeded hash noise: the same seed always gives the same texture, on every machine.
#pragma once

#include <cmath>
#include <cstdint>

inline std::uint32_t hash32(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

inline std::uint32_t hash32(std::uint32_t a, std::uint32_t b, std::uint32_t seed = 0)
{
    return hash32(a * 0x9E3779B1U ^ hash32(b + 0x632BE5ABU * (seed + 1)));
}

// A value in [0, 1) for an integer lattice point.
inline double lattice(int x, int y, std::uint32_t seed)
{
    return hash32(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) / 4294967296.0;
}

inline int wrapIndex(int i, int period)
{
    if (period <= 0)
        return i;
    i %= period;
    return i < 0 ? i + period : i;
}

// Smooth value noise in [0, 1]. A period (in lattice cells) makes it tile.
inline double valueNoise(double x, double y, std::uint32_t seed, int periodX = 0, int periodY = 0)
{
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const int ax = wrapIndex(x0, periodX), bx = wrapIndex(x0 + 1, periodX);
    const int ay = wrapIndex(y0, periodY), by = wrapIndex(y0 + 1, periodY);
    const double v00 = lattice(ax, ay, seed), v10 = lattice(bx, ay, seed);
    const double v01 = lattice(ax, by, seed), v11 = lattice(bx, by, seed);
    const double top = v00 + (v10 - v00) * sx;
    const double bottom = v01 + (v11 - v01) * sx;
    return top + (bottom - top) * sy;
}

// Fractal sum of octaves, in [0, 1]. Periods double with each octave, so tiling survives.
inline double fbm(double x, double y, std::uint32_t seed, int octaves, int periodX = 0, int periodY = 0)
{
    double sum = 0, amplitude = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * valueNoise(x, y, seed + 101 * i, periodX, periodY);
        total += amplitude;
        amplitude *= 0.5;
        x *= 2;
        y *= 2;
        periodX *= 2;
        periodY *= 2;
    }
    return sum / total;
}

// A small deterministic generator for placing things.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(hash32(seed ^ 0xA5A5A5A5U)) {}
    std::uint32_t next()
    {
        state_ = hash32(state_ + 0x9E3779B9U);
        return state_;
    }
    double uniform() { return next() / 4294967296.0; }
    double uniform(double a, double b) { return a + (b - a) * uniform(); }
    int integer(int a, int b) { return a + static_cast<int>(next() % static_cast<std::uint32_t>(b - a + 1)); }
    bool chance(double p) { return uniform() < p; }

private:
    std::uint32_t state_;
};
