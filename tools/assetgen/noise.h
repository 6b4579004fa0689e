#pragma once
// Seeded randomness for the procedural pictures and models: the same seed always gives the
// same numbers, on any run, so the generated files never change by themselves.
#include <cstdint>

// A small counter-based generator (SplitMix64).
class Random {
  public:
    explicit Random(std::uint64_t seed) : state(seed) {}
    std::uint32_t next();
    float uniform(); // [0, 1)
    float range(float low, float high);
    int below(int count); // [0, count)

  private:
    std::uint64_t state;
};

// Gradient noise in about [-1, 1] that tiles with the given integer periods (lattice cells).
float tileableNoise(float x, float y, int periodX, int periodY, std::uint32_t seed);

// Sum of `octaves` noise layers, each twice the frequency and half the amplitude of the last;
// x and y in [0, 1) tile over the unit square. Result in about [-1, 1].
float fractalNoise(float x, float y, int baseFrequency, int octaves, std::uint32_t seed);

// As fractalNoise, but with absolute values: ridges and creases for marble, bark, plaster.
float turbulence(float x, float y, int baseFrequency, int octaves, std::uint32_t seed);

// Gradient noise on the sphere's surface (3-D, not tiling), about [-1, 1].
float noise3(float x, float y, float z, std::uint32_t seed);
