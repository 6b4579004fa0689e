/*
 * Produces repeatable numbers in two ways. Random carries a 64-bit state that moves on with every
 * draw, so its results depend on the order of calls. The noise functions keep no state: they hash
 * lattice coordinates with a seed to choose a gradient at each cell corner, then blend the
 * corners. fractalNoise and turbulence stack layers of tileableNoise, while noise3 does the same
 * blending on a lattice that does not repeat.
 */
#include "assetgen/noise.h"

#include <cmath>

std::uint32_t Random::next() {
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return std::uint32_t((z ^ (z >> 31)) >> 32);
}

float Random::uniform() {
    // The 24 bits kept fit a float exactly, so the largest result is 16777215 / 16777216 and never
    // rounds up to 1.
    return float(next() >> 8) / float(1u << 24);
}

float Random::range(float low, float high) {
    return low + (high - low) * uniform();
}

int Random::below(int count) {
    // count must be above zero, as it is the divisor.
    return int(next() % std::uint32_t(count));
}

namespace {

std::uint32_t hash(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed) {
    std::uint32_t h = seed * 0x27d4eb2du;
    h ^= std::uint32_t(x) * 0x85ebca6bu;
    h = (h << 13) | (h >> 19);
    h ^= std::uint32_t(y) * 0xc2b2ae35u;
    h = (h << 17) | (h >> 15);
    h ^= std::uint32_t(z) * 0x165667b1u;
    // These last steps carry high bits down, because gradient2 reads only the low 16 bits and
    // gradient3 a remainder.
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

float fade(float t) {
    // Slope and curvature are zero at t = 0 and t = 1, so neighbouring cells join without a
    // visible crease.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float gradient2(std::uint32_t h, float dx, float dy) {
    float angle = float(h & 0xffffu) / 65536.0f * 6.28318530718f;
    return std::cos(angle) * dx + std::sin(angle) * dy;
}

float gradient3(std::uint32_t h, float dx, float dy, float dz) {
    // Twelve edge directions of a cube, as in improved Perlin noise.
    switch (h % 12u) {
    case 0:
        return dx + dy;
    case 1:
        return -dx + dy;
    case 2:
        return dx - dy;
    case 3:
        return -dx - dy;
    case 4:
        return dx + dz;
    case 5:
        return -dx + dz;
    case 6:
        return dx - dz;
    case 7:
        return -dx - dz;
    case 8:
        return dy + dz;
    case 9:
        return -dy + dz;
    case 10:
        return dy - dz;
    default:
        return -dy - dz;
    }
}

int wrap(int value, int period) {
    // The % operator keeps the sign of a negative value: for -1 and period 4 it gives -1, then -1
    // + 4 = 3.
    return ((value % period) + period) % period;
}

} // namespace

float tileableNoise(float x, float y, int periodX, int periodY, std::uint32_t seed) {
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = x - xi, fy = y - yi;
    // Wrapping after the + 1 closes the tile: with period 4, cell 3 takes its right-hand gradients
    // from column 0.
    int x0 = wrap(xi, periodX), x1 = wrap(xi + 1, periodX);
    int y0 = wrap(yi, periodY), y1 = wrap(yi + 1, periodY);
    float n00 = gradient2(hash(x0, y0, 0, seed), fx, fy);
    float n10 = gradient2(hash(x1, y0, 0, seed), fx - 1, fy);
    float n01 = gradient2(hash(x0, y1, 0, seed), fx, fy - 1);
    float n11 = gradient2(hash(x1, y1, 0, seed), fx - 1, fy - 1);
    float u = fade(fx), v = fade(fy);
    float top = n00 + (n10 - n00) * u, bottom = n01 + (n11 - n01) * u;
    // With unit gradients the blend peaks near 0.707, at a cell's middle, so the square root of 2
    // stretches it to about 1.
    return (top + (bottom - top) * v) * 1.41421356f;
}

float fractalNoise(float x, float y, int baseFrequency, int octaves, std::uint32_t seed) {
    float sum = 0.0f, amplitude = 1.0f, norm = 0.0f;
    int frequency = baseFrequency;
    for (int o = 0; o < octaves; ++o) {
        // The period grows with the frequency, so each layer still tiles; the shifted seed keeps
        // layers from repeating one another.
        sum += amplitude * tileableNoise(x * frequency, y * frequency, frequency, frequency, seed + o * 101u);
        norm += amplitude;
        amplitude *= 0.5f;
        frequency *= 2;
    }
    // Four octaves divide by 1.875. At least one is needed, or this is 0 / 0.
    return sum / norm;
}

float turbulence(float x, float y, int baseFrequency, int octaves, std::uint32_t seed) {
    float sum = 0.0f, amplitude = 1.0f, norm = 0.0f;
    int frequency = baseFrequency;
    for (int o = 0; o < octaves; ++o) {
        // Taking the absolute value per layer keeps the result from going below zero.
        sum += amplitude *
               std::fabs(tileableNoise(x * frequency, y * frequency, frequency, frequency, seed + o * 131u));
        norm += amplitude;
        amplitude *= 0.5f;
        frequency *= 2;
    }
    return sum / norm;
}

float noise3(float x, float y, float z, std::uint32_t seed) {
    int xi = int(std::floor(x)), yi = int(std::floor(y)), zi = int(std::floor(z));
    float fx = x - xi, fy = y - yi, fz = z - zi;
    float u = fade(fx), v = fade(fy), w = fade(fz);
    auto corner = [&](int i, int j, int k) {
        return gradient3(hash(xi + i, yi + j, zi + k, seed), fx - i, fy - j, fz - k);
    };
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    float x00 = lerp(corner(0, 0, 0), corner(1, 0, 0), u), x10 = lerp(corner(0, 1, 0), corner(1, 1, 0), u);
    float x01 = lerp(corner(0, 0, 1), corner(1, 0, 1), u), x11 = lerp(corner(0, 1, 1), corner(1, 1, 1), u);
    return lerp(lerp(x00, x10, v), lerp(x01, x11, v), w);
}
