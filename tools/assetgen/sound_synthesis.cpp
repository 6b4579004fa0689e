#include "assetgen/sound_synthesis.h"
#include "assetgen/noise.h"

#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double rate = soundSampleRate;

std::size_t sampleCount(double seconds) {
    return std::size_t(seconds * rate);
}

double timeOf(std::size_t i) {
    return double(i) / rate;
}

// Rises linearly over `attack` seconds, then falls away with time constant `decay`.
double pluck(double t, double attack, double decay) {
    if (t < 0)
        return 0;
    return (t < attack ? t / attack : 1.0) * std::exp(-std::max(0.0, t - attack) / decay);
}

// Fades in and out over `edge` seconds at both ends of `length`.
double fadeEdges(double t, double length, double edge) {
    return std::min(1.0, std::min(t / edge, (length - t) / edge));
}

Samples whiteNoise(std::size_t count, std::uint64_t seed) {
    Random random(seed);
    Samples noise(count);
    for (float& sample : noise)
        sample = random.range(-1.0f, 1.0f);
    return noise;
}

// One-pole low pass with its corner at `cutoff` hertz, applied `passes` times.
void lowPass(Samples& samples, double cutoff, int passes = 1) {
    double a = 1.0 - std::exp(-2.0 * pi * cutoff / rate);
    for (int pass = 0; pass < passes; ++pass) {
        double y = 0;
        for (float& sample : samples) {
            y += a * (double(sample) - y);
            sample = float(y);
        }
    }
}

// What a low pass leaves out: the high part of the signal.
void highPass(Samples& samples, double cutoff) {
    Samples low = samples;
    lowPass(low, cutoff);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] -= low[i];
}

// Scales so that the loudest sample reaches `peak`.
void normalise(Samples& samples, double peak) {
    float loudest = 0;
    for (float sample : samples)
        loudest = std::max(loudest, std::fabs(sample));
    if (loudest > 0)
        for (float& sample : samples)
            sample = float(sample * peak / loudest);
}

// A two-pole band pass (a resonance) at `centre` hertz, as narrow as `q` says.
void resonate(Samples& samples, double centre, double q) {
    double w = 2 * pi * centre / rate;
    double alpha = std::sin(w) / (2 * q);
    double a0 = 1 + alpha, a1 = -2 * std::cos(w), a2 = 1 - alpha;
    double b0 = alpha, b2 = -alpha;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& sample : samples) {
        double x = sample;
        double y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        sample = float(y);
    }
}

// A bell-like tone: partials (frequency, amplitude) each decaying with its own time.
struct Partial {
    double frequency, amplitude, decay;
};

void addPartials(Samples& out, double start, const std::vector<Partial>& partials, double attack) {
    for (std::size_t i = sampleCount(start); i < out.size(); ++i) {
        double t = timeOf(i) - start;
        double value = 0;
        for (const Partial& p : partials)
            value += p.amplitude * pluck(t, attack, p.decay) * std::sin(2 * pi * p.frequency * t);
        out[i] += float(value);
    }
}

// Soft shoe on a wooden floor: a low knock and a brush of filtered noise.
Samples footstep() {
    Samples out = whiteNoise(sampleCount(0.14), 11);
    lowPass(out, 700, 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        out[i] = float(out[i] * 3.0 * pluck(t, 0.004, 0.025) + 0.6 * pluck(t, 0.002, 0.03) * std::sin(2 * pi * 95 * t));
    }
    normalise(out, 0.55);
    return out;
}

// Both feet at once after a jump: a deeper, longer thud whose pitch sinks.
Samples landing() {
    Samples out = whiteNoise(sampleCount(0.4), 12);
    lowPass(out, 400, 2);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        phase += 2 * pi * (55 + 40 * std::exp(-t / 0.05)) / rate;
        out[i] = float(out[i] * 3.0 * pluck(t, 0.003, 0.05) + pluck(t, 0.003, 0.09) * std::sin(phase));
    }
    normalise(out, 0.8);
    return out;
}

// A short dry click, as of a switch.
Samples click() {
    Samples out = whiteNoise(sampleCount(0.05), 13);
    highPass(out, 1500);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        out[i] = float(out[i] * pluck(t, 0.0005, 0.004) + 0.5 * pluck(t, 0.0005, 0.008) * std::sin(2 * pi * 2200 * t));
    }
    normalise(out, 0.45);
    return out;
}

// Something hidden appears: a soft two-note bell, E5 then B5.
Samples riddleChime() {
    Samples out(sampleCount(1.6), 0.0f);
    addPartials(out, 0.0, {{659.3, 1.0, 0.5}, {1318.5, 0.35, 0.25}, {1977.8, 0.12, 0.15}}, 0.006);
    addPartials(out, 0.14, {{987.8, 0.8, 0.55}, {1975.5, 0.25, 0.25}}, 0.006);
    normalise(out, 0.5);
    return out;
}

// A star: brighter and quicker, C7 with its fifth and octave, then a sparkle of E7.
Samples starChime() {
    Samples out(sampleCount(1.0), 0.0f);
    addPartials(out, 0.0, {{2093.0, 1.0, 0.3}, {3136.0, 0.4, 0.2}, {4186.0, 0.25, 0.12}}, 0.002);
    addPartials(out, 0.09, {{2637.0, 0.7, 0.3}, {5274.0, 0.15, 0.1}}, 0.002);
    normalise(out, 0.6);
    return out;
}

// A heavy door on a dry hinge: the hinge sticks and slips (a train of sharp pulses whose rate
// wanders), and the wood rings at a few resonances.
Samples doorCreak() {
    const double length = 1.3;
    Samples pulses(sampleCount(length), 0.0f);
    Random random(14);
    double phase = 0;
    for (std::size_t i = 0; i < pulses.size(); ++i) {
        double t = timeOf(i);
        double pulseRate = 60 + 40 * std::sin(2 * pi * 0.9 * t) + 20 * std::sin(2 * pi * 2.3 * t + 1.0);
        double before = phase;
        phase += pulseRate / rate;
        bool slip = std::floor(phase) != std::floor(before);
        double swell = std::sin(pi * t / length) * (0.7 + 0.3 * std::sin(2 * pi * 3.1 * t));
        pulses[i] = float(((slip ? 1.0 : 0.0) + random.range(-0.02f, 0.02f)) * swell);
    }
    Samples out(pulses.size(), 0.0f);
    const double resonances[][3] = {{480, 12, 1.0}, {1120, 14, 0.7}, {2050, 16, 0.35}};
    for (const auto& resonance : resonances) {
        Samples ringing = pulses;
        resonate(ringing, resonance[0], resonance[1]);
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] += float(ringing[i] * resonance[2]);
    }
    normalise(out, 0.6);
    return out;
}

// The monkey answers: two rising "ooh" calls, a voice with its formant-like harmonics.
Samples monkeyReply() {
    Samples out(sampleCount(0.75), 0.0f);
    const double calls[2][2] = {{0.0, 0.28}, {0.36, 0.34}};
    for (const auto& call : calls) {
        double phase = 0;
        for (std::size_t i = sampleCount(call[0]); i < sampleCount(call[0] + call[1]) && i < out.size(); ++i) {
            double t = timeOf(i) - call[0];
            double pitch = 380 + 420 * (t / call[1]) * (t / call[1]);
            phase += 2 * pi * pitch / rate;
            double voice = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase);
            out[i] += float(voice * fadeEdges(t, call[1], 0.03));
        }
    }
    lowPass(out, 3000);
    normalise(out, 0.55);
    return out;
}

// The laptop wakes: a clean square-ish beep.
Samples laptopBeep() {
    const double length = 0.22;
    Samples out(sampleCount(length), 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        double tone = std::sin(2 * pi * 1000 * t) + std::sin(2 * pi * 3000 * t) / 3 + std::sin(2 * pi * 5000 * t) / 5;
        out[i] = float(tone * fadeEdges(t, length, 0.005));
    }
    normalise(out, 0.4);
    return out;
}

// A clock's tick: a small wooden knock.
Samples tick() {
    Samples out = whiteNoise(sampleCount(0.06), 15);
    highPass(out, 2000);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        out[i] = float(0.4 * out[i] * pluck(t, 0.0005, 0.003) + pluck(t, 0.0005, 0.012) * std::sin(2 * pi * 1250 * t));
    }
    normalise(out, 0.6);
    return out;
}

// GAME OVER: a low minor chord that sinks a little as it fades.
Samples gameOverSting() {
    const double length = 2.2;
    Samples out(sampleCount(length), 0.0f);
    const double notes[] = {110.0, 130.8, 164.8, 55.0};
    for (double note : notes) {
        double phase = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            double t = timeOf(i);
            phase += 2 * pi * note * (1.0 - 0.03 * t / length) / rate;
            double tone = std::sin(phase) + 0.4 * std::sin(2 * phase) + 0.2 * std::sin(3 * phase);
            out[i] += float(tone * pluck(t, 0.02, 0.8));
        }
    }
    lowPass(out, 1200);
    normalise(out, 0.8);
    return out;
}

// Gewonnen: C5 E5 G5 rising to a held C6 chord, brass-like harmonics.
Samples winFanfare() {
    const double length = 1.8;
    Samples out(sampleCount(length), 0.0f);
    struct Note {
        double start, frequency, duration;
    };
    const Note notes[] = {{0.0, 523.3, 0.16}, {0.16, 659.3, 0.16}, {0.32, 784.0, 0.16},
                          {0.48, 1046.5, 1.3}, {0.48, 784.0, 1.3},  {0.48, 659.3, 1.3}};
    for (const Note& note : notes) {
        for (std::size_t i = sampleCount(note.start); i < sampleCount(note.start + note.duration) && i < out.size(); ++i) {
            double t = timeOf(i) - note.start;
            double w = 2 * pi * note.frequency * t;
            double tone = std::sin(w) + 0.5 * std::sin(2 * w) + 0.3 * std::sin(3 * w) + 0.15 * std::sin(4 * w);
            out[i] += float(tone * fadeEdges(t, note.duration, 0.015));
        }
    }
    lowPass(out, 4000);
    normalise(out, 0.7);
    return out;
}

// The room itself: a low rumble of air and a faint mains hum, four seconds that loop without a
// seam (the tail is cross-faded into the head).
Samples roomTone() {
    const std::size_t loop = sampleCount(4.0), seam = sampleCount(0.5);
    Samples air = whiteNoise(loop + seam, 16);
    lowPass(air, 180, 2);
    for (std::size_t i = 0; i < air.size(); ++i)
        air[i] += float(0.02 * std::sin(2 * pi * 50 * timeOf(i)));
    Samples out(air.begin(), air.begin() + long(loop));
    for (std::size_t i = 0; i < seam; ++i) {
        double w = double(i) / double(seam);
        out[i] = float(air[i] * w + air[loop + i] * (1 - w));
    }
    normalise(out, 0.12);
    return out;
}

} // namespace

std::vector<SoundFile> soundFiles() {
    return {
        {"footstep.flac", footstep},
        {"landing.flac", landing},
        {"click.flac", click},
        {"riddle-chime.flac", riddleChime},
        {"star-chime.flac", starChime},
        {"door-creak.flac", doorCreak},
        {"monkey-reply.flac", monkeyReply},
        {"laptop-beep.flac", laptopBeep},
        {"tick.flac", tick},
        {"game-over.flac", gameOverSting},
        {"fanfare.flac", winFanfare},
        {"room-tone.flac", roomTone},
    };
}
