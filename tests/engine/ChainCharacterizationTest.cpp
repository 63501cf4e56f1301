// Pins the whole chain's output, case by case, to statistics stored from a known-good build, so a
// faster implementation of any stage can be checked against it: rounding passes, a wrong sample
// does not.
//
// Each case renders 8192 samples at 48 kHz from a fresh processor, in host blocks of odd, changing
// lengths (a few cases in blocks of a few samples), with drive, threshold and other controls moved
// during the render. Every 128 output samples, per channel, it keeps the sum, the energy and the
// summed absolute first difference; after the chunks come the meters summed over the host blocks.
//
// Regenerating the stored values (only after a deliberate change of the sound):
//   GRIVELLE_CHARACTERIZATION_OUT=$PWD/tests/engine/ChainCharacterizationValues.h
//       build/tests/GrivelleTests --gtest_filter='Cases/ChainCharacterization.*'
// then rebuild. GRIVELLE_CHARACTERIZATION_VERBOSE=1 prints each case's largest deviation, as a
// fraction of its tolerance.
#include "ChainCharacterizationValues.h"
#include "HostHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

using testutils::setParam;

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kLength = 8192;
constexpr int kChunk = 128;
constexpr int kNumChunks = kLength / kChunk;
constexpr int kStatsPerChunk = 3; // sum, energy, summed |first difference|

// Odd lengths that never line up with the shaper's 64-sample spans for long, so spans start and end
// everywhere within a block.
constexpr int kHostBlocks[] { 1, 7, 333, 64, 511, 2, 1000, 97, 13, 250, 3, 777, 129, 45 };
constexpr int kLargestHostBlock = 1000;

// Blocks of a few samples: every block ends a vector run in every stage, mostly in a part-filled
// vector, so a run's last sample shaped wrongly falls into most chunks, many times over.
const std::vector<int> kTinyHostBlocks { 3, 5, 1, 7, 6, 2, 11, 13, 4, 9, 17 };

//==============================================================================
// A fixed-seed generator of its own (splitmix64), so the signals never depend on a library's.
class Noise
{
public:
    explicit Noise (std::uint64_t seed) : state (seed) {}

    // Uniform in [-1, 1).
    double next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return (double) (z >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    }

private:
    std::uint64_t state;
};

constexpr double kTwoPi = 6.283185307179586;

// Decaying noise bursts with a click, every period samples from offset on: onsets for the
// transient EQ and the sidechain followers.
double burst (int i, int offset, int period, double tau, double level, double clickHz, Noise& noise)
{
    const double n = noise.next();
    if (i < offset)
        return 0.0;
    const int age = (i - offset) % period;
    return level * std::exp (-age / tau) * (0.7 * n + 0.5 * std::sin (kTwoPi * clickHz * age / kSampleRate));
}

// A low, pitched hit with no noise: onsets for the lowest region.
double thump (int i, int offset, int period, double tau, double level, double hz)
{
    if (i < offset)
        return 0.0;
    const int age = (i - offset) % period;
    return level * std::exp (-age / tau) * std::sin (kTwoPi * hz * age / kSampleRate);
}

// Left and right differ in every component; a gap in the tones lets the tails decay to silence.
void fillMain (juce::AudioBuffer<float>& b, int mainChannels)
{
    Noise nl (0x5EED0001), nr (0x5EED0002), bl (0x5EED0003), br (0x5EED0004);
    for (int i = 0; i < kLength; ++i)
    {
        const double t = i / kSampleRate;
        const double gate = (i >= 5800 && i < 6300) ? 0.0 : 1.0;
        const double left = gate * (0.55 * std::sin (kTwoPi * 110.0 * t) + 0.22 * std::sin (kTwoPi * 1375.0 * t + 0.4) + 0.03)
                            + burst (i, 200, 1531, 180.0, 0.8, 3100.0, bl) + thump (i, 1500, 2300, 300.0, 0.7, 55.0)
                            + 0.02 * nl.next();
        const double right = gate * (0.45 * std::sin (kTwoPi * 173.0 * t + 1.3) + 0.25 * std::sin (kTwoPi * 2220.0 * t) - 0.02)
                             + burst (i, 811, 1531, 120.0, 0.9, 90.0, br) + 0.02 * nr.next();
        b.setSample (0, i, (float) left);
        if (mainChannels > 1)
            b.setSample (1, i, (float) right);
    }
}

// A kick on the left, noise hits and a tone on the right.
void fillSidechain (juce::AudioBuffer<float>& b, int first, int channels)
{
    Noise kick (0x5C0001), hits (0x5C0002);
    for (int i = 0; i < kLength; ++i)
    {
        const double t = i / kSampleRate;
        const int age = i % 2000;
        const double left = 0.9 * std::exp (-age / 400.0) * std::sin (kTwoPi * 60.0 * age / kSampleRate) + 0.03 * kick.next();
        const double right = burst (i, 1200, 1700, 300.0, 0.6, 900.0, hits) + 0.1 * std::sin (kTwoPi * 500.0 * t);
        b.setSample (first, i, (float) left);
        if (channels > 1)
            b.setSample (first + 1, i, (float) right);
    }
}

//==============================================================================
struct Setting
{
    const char* id;
    float value;
};

struct Move
{
    int at; // applied before the first host block that starts at or after this sample
    const char* id;
    float value;
};

// What a case proves about itself besides matching: a check that the stage it is about really ran.
enum class Guard
{
    none,
    bellMoves,
};

// How far rounding may move a case's statistics, as a share of the chunk's level (see compare()).
// With every tanh, sin, cos, exp, pow, tan, atan, hypot and log of the engine nudged by 2 to 4 ulp,
// alternating call by call, no case but the all-at-once ones moved by more than a quarter of
// kRounding, while a threshold off by 0.03 % on the last sample of each span already moves chunks
// past it. Where nothing in front of the drive calls a transcendental function, the shaper's input
// stays bit-exact under such a change, so the discontinuous shapers (annihilate hashes the input's
// bits; bitcrush, asymCrush, foldback and glitchFold quantise or fold) are rendered only that way:
// a 1-ulp change cannot move one of their samples a whole step (glitchFold's own sine only bends
// its fold period, and the fold is continuous there).
constexpr double kRounding = 3.0e-5;
// With every stage on at once, rounding in front of the drive and in the chorus passes through
// drive, threshold modulation, saturation and 24 dB of output gain: it came out at up to 3e-5 under
// the same nudges. Each of these stages is also pinned on its own under kRounding.
constexpr double kRoundingAmplified = 1.0e-4;

struct Case
{
    std::string name;
    int oversampling = 2;
    int mainChannels = 2;
    int sidechainChannels = 0;
    std::vector<Setting> settings;
    std::vector<Move> moves;
    Guard guard = Guard::none;
    double tolerance = kRounding;
    std::vector<int> hostBlocks; // empty: kHostBlocks
};

constexpr const char* kAlgorithmNames[shaping::kNumAlgorithms] {
    "hardClip",  "softTanh", "softAtan",    "tubeSaturation", "foldback",   "diodeClip", "sineFold",
    "bitcrush",  "chebyshev3", "wavefolder", "asymCrush",     "userCurve",  "audioSample", "softSine",
    "cubicSoft", "pentode",  "germanium",   "octaveUp",       "fuzz",       "razor",     "crossover",
    "glitchFold", "annihilate", "tapeKnee", "rectifyFold",    "plasma",     "velvetFuzz",
};

// Drive and threshold well past every shaper's knee, ramped within blocks three times.
const std::vector<Setting> kDriven { { "drive", 18.0f }, { "threshold", -6.0f } };
const std::vector<Move> kDrivenMoves {
    { 2500, "drive", 27.0f }, { 2500, "threshold", -11.0f }, { 4700, "threshold", -3.5f }, { 6900, "drive", 14.0f },
};

// The output stages switched off that are on by default, so one stage at a time can be judged.
const std::vector<Setting> kBareOutput { { "dcblocker", 0.0f }, { "limiter", 0.0f } };

const std::vector<Setting> kShapeEq {
    { "eqenabled", 1.0f }, { "eqmode", 0.0f },
    { "eq1_on", 1.0f },    { "eq1_type", 2.0f },   { "eq1_freq", 45.0f },
    { "eq2_on", 1.0f },    { "eq2_type", 3.0f },   { "eq2_gain", 6.0f },
    { "eq4_on", 1.0f },    { "eq4_gain", 12.0f },  { "eq4_q", 3.0f },
    { "eq5_on", 1.0f },    { "eq5_type", 5.0f },   { "eq5_q", 2.0f },
    { "eq7_on", 1.0f },    { "eq7_type", 4.0f },   { "eq7_gain", -8.0f },
    { "eq8_on", 1.0f },    { "eq8_type", 1.0f },   { "eq8_freq", 9000.0f },
};
const std::vector<Move> kShapeEqMoves { { 3000, "eq4_gain", -6.0f }, { 3000, "eq4_freq", 620.0f }, { 5500, "eq2_gain", -3.0f } };

const std::vector<Setting> kBandEq {
    { "eqenabled", 1.0f }, { "eqmode", 1.0f },
    { "eq1_on", 1.0f },    { "eq1_type", 2.0f },   { "eq1_freq", 60.0f },
    { "eq3_on", 1.0f },    { "eq3_type", 6.0f },   { "eq3_freq", 400.0f }, { "eq3_q", 0.5f },
    { "eq6_on", 1.0f },    { "eq6_gain", -10.0f }, { "eq6_q", 1.5f },
};

const std::vector<Setting> kSidechainFollow { { "scgain", 6.0f }, { "attack", 2.0f }, { "release", 60.0f } };
const std::vector<Move> kSidechainMoves { { 4000, "scgain", -3.0f }, { 6000, "release", 300.0f } };

const std::vector<Setting> kLfo { { "lforate", 5.0f }, { "lfodepth", 0.7f } };
const std::vector<Move> kLfoMoves { { 4000, "lforate", 6.0f }, { 4000, "lfodepth", 0.4f } };

std::vector<Setting> transientEq (int region)
{
    return { { "eqenabled", 1.0f }, { "autoeq", 1.0f }, { "autoeqmode", (float) region },
             { "autoeqamount", 12.0f }, { "autoeqsharpness", 0.6f } };
}
const std::vector<Move> kTransientEqMoves { { 4500, "autoeqsharpness", 0.2f }, { 6500, "autoeqamount", 7.0f } };

// Every stage at once: EQ, transient EQ, sidechain, LFO and every output stage, all moving. The EQ
// bands sit at 975 Hz and up: a low band's recursion turns a 1-ulp change at its input (from the
// transient EQ in front of it) into about 1e-4 of the level, which would hide a real fault here.
// The low bands are pinned where their input is bit-exact (Eq_*, EverythingButTransientEq).
const std::vector<Setting> kEverything {
    { "eqenabled", 1.0f }, { "eq5_on", 1.0f },    { "eq5_gain", -6.0f },   { "eq5_q", 2.0f },
    { "eq6_on", 1.0f },    { "eq6_gain", 4.0f },  { "eq7_on", 1.0f },      { "eq7_type", 4.0f }, { "eq7_gain", -4.0f },
    { "autoeq", 1.0f },    { "autoeqmode", 1.0f }, { "autoeqamount", 12.0f },
    { "clipsource", 6.0f }, { "scgain", 9.0f },    { "attack", 1.0f },      { "release", 40.0f },
    { "lforate", 4.0f },    { "lfodepth", 0.35f }, { "lfoshape", 0.0f },
    { "dimension", 0.9f },  { "saturation", 0.8f }, { "smoothing", 0.3f },  { "wetdry", 0.85f },
    { "outgain", 24.0f },   { "autogain", 1.0f },
};
const std::vector<Move> kEverythingMoves {
    { 3300, "dimension", 0.35f }, { 3300, "saturation", 0.5f }, { 4400, "smoothing", 0.0f },
    { 5100, "wetdry", 0.6f },     { 5100, "mono", 1.0f },       { 6100, "clipsource", 3.0f },
    { 7000, "lfoshape", 2.0f },   { 7000, "saturation", 0.95f },
};

template <typename... Lists>
std::vector<Setting> join (const Lists&... lists)
{
    std::vector<Setting> all;
    (all.insert (all.end(), lists.begin(), lists.end()), ...);
    return all;
}

std::vector<Move> joinMoves (std::vector<Move> a, const std::vector<Move>& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

std::vector<Setting> algorithm (int a) { return { { "algorithm", (float) a } }; }

constexpr int kSoftTanh = (int) ClipAlgorithm::softTanh;
constexpr int kDiodeClip = (int) ClipAlgorithm::diodeClip;

std::vector<Case> makeCases()
{
    std::vector<Case> cases;
    auto add = [&cases] (std::string name, std::vector<Setting> settings, std::vector<Move> moves = kDrivenMoves) -> Case& {
        Case c;
        c.name = std::move (name);
        c.settings = join (kDriven, settings);
        c.moves = std::move (moves);
        std::stable_sort (c.moves.begin(), c.moves.end(), [] (const Move& a, const Move& b) { return a.at < b.at; });
        cases.push_back (std::move (c));
        return cases.back();
    };

    // Every algorithm with default settings otherwise: nothing upstream of the shaper calls a
    // transcendental function.
    for (int a = 0; a < shaping::kNumAlgorithms; ++a)
        add ("Algorithm_" + std::string (kAlgorithmNames[a]), algorithm (a));

    // The span lengths change with the factor: a smooth shaper with and without a run form, and a
    // discontinuous one.
    for (int factor : { 0, 1, 3 })
        for (int a : { kSoftTanh, kDiodeClip, (int) ClipAlgorithm::foldback })
            add ("Oversampling" + std::to_string (1 << factor) + "x_" + kAlgorithmNames[a], algorithm (a)).oversampling = factor;

    // One output stage at a time behind an asymmetric shaper (which makes DC), then all at once.
    const auto diode = join (algorithm (kDiodeClip), kBareOutput);
    add ("Output_DimensionWide", join (diode, std::vector<Setting> { { "dimension", 1.0f } }),
         joinMoves (kDrivenMoves, { { 3000, "dimension", 0.7f }, { 6000, "dimension", 0.2f } }));
    add ("Output_DimensionNarrow", join (diode, std::vector<Setting> { { "dimension", 0.15f } }));
    add ("Output_SaturationLow", join (diode, std::vector<Setting> { { "saturation", 0.3f } }));
    add ("Output_SaturationMid", join (diode, std::vector<Setting> { { "saturation", 0.55f } }));
    add ("Output_SaturationHigh", join (diode, std::vector<Setting> { { "saturation", 0.9f } }));
    add ("Output_SaturationSweep", join (diode, std::vector<Setting> { { "saturation", 0.1f } }),
         joinMoves (kDrivenMoves, { { 2000, "saturation", 0.6f }, { 4000, "saturation", 0.95f }, { 6500, "saturation", 0.0f } }));
    add ("Output_Smoothing", join (diode, std::vector<Setting> { { "smoothing", 0.6f } }),
         joinMoves (kDrivenMoves, { { 3500, "smoothing", 0.25f }, { 6000, "smoothing", 0.0f } }));
    add ("Output_DcBlocker", join (diode, std::vector<Setting> { { "dcblocker", 1.0f } }));
    add ("Output_LimiterKnee", join (diode, std::vector<Setting> { { "limiter", 1.0f }, { "outgain", 12.0f } }));
    add ("Output_Mix", join (diode, std::vector<Setting> { { "wetdry", 0.35f } }),
         joinMoves (kDrivenMoves, { { 4200, "wetdry", 0.7f } }));
    add ("Output_Gain", join (diode, std::vector<Setting> { { "outgain", -6.0f } }),
         joinMoves (kDrivenMoves, { { 4000, "outgain", 5.0f } }));
    add ("Output_Mono", join (diode, std::vector<Setting> { { "mono", 1.0f } }),
         joinMoves (kDrivenMoves, { { 5000, "mono", 0.0f } }));
    add ("Output_AutoGain", join (diode, std::vector<Setting> { { "autogain", 1.0f } }));
    add ("Output_AllStages",
         join (algorithm (kDiodeClip),
               std::vector<Setting> { { "dimension", 0.9f }, { "saturation", 0.8f }, { "smoothing", 0.3f }, { "wetdry", 0.85f },
                                      { "outgain", 24.0f }, { "autogain", 1.0f }, { "mono", 0.0f } }),
         joinMoves (kDrivenMoves, { { 3300, "dimension", 0.35f }, { 4400, "smoothing", 0.0f }, { 5100, "mono", 1.0f } }));

    // Every LFO shape over the threshold, at two rates and depths.
    for (int shape = 0; shape < 4; ++shape)
        add ("Lfo_" + std::string (shape == 0 ? "Sine" : shape == 1 ? "Triangle" : shape == 2 ? "Saw" : "Square"),
             join (algorithm (kSoftTanh), kLfo, std::vector<Setting> { { "lfoshape", (float) shape } }),
             joinMoves (kDrivenMoves, kLfoMoves));

    // Every clip source against a stereo sidechain whose sides differ, and one mono sidechain.
    for (int source = 0; source < 8; ++source)
        add ("ClipSource" + std::to_string (source),
             join (algorithm (kSoftTanh), kSidechainFollow, std::vector<Setting> { { "clipsource", (float) source } }),
             joinMoves (kDrivenMoves, kSidechainMoves))
            .sidechainChannels = 2;
    add ("ClipSource4_MonoSidechain", join (algorithm (kSoftTanh), kSidechainFollow, std::vector<Setting> { { "clipsource", 4.0f } }),
         joinMoves (kDrivenMoves, kSidechainMoves))
        .sidechainChannels = 1;

    add ("Eq_Shape", join (algorithm (kSoftTanh), kShapeEq), joinMoves (kDrivenMoves, kShapeEqMoves));
    add ("Eq_Band", join (algorithm (kSoftTanh), kBandEq));
    for (int region = 0; region < 3; ++region)
    {
        auto& c = add ("TransientEq_Region" + std::to_string (region), join (algorithm (kSoftTanh), transientEq (region)),
                       joinMoves (kDrivenMoves, kTransientEqMoves));
        c.guard = Guard::bellMoves;
    }

    // A mono bus takes other branches everywhere: no chorus, one lane doubled in the transient EQ.
    add ("Mono_softTanh", algorithm (kSoftTanh)).mainChannels = 1;
    {
        auto& c = add ("Mono_bitcrush1x", algorithm ((int) ClipAlgorithm::bitcrush));
        c.mainChannels = 1;
        c.oversampling = 0;
    }
    {
        auto& c = add ("Mono_TransientEq", join (algorithm (kSoftTanh), transientEq (1)), joinMoves (kDrivenMoves, kTransientEqMoves));
        c.mainChannels = 1;
        c.guard = Guard::bellMoves;
    }
    add ("Mono_EqShape", join (algorithm (kSoftTanh), kShapeEq), joinMoves (kDrivenMoves, kShapeEqMoves)).mainChannels = 1;
    {
        auto& c = add ("Mono_Everything8x", join (algorithm (kDiodeClip), kEverything),
                       joinMoves (kDrivenMoves, kEverythingMoves));
        c.mainChannels = 1;
        c.sidechainChannels = 2;
        c.oversampling = 3;
        c.guard = Guard::bellMoves;
        c.tolerance = kRoundingAmplified;
    }

    // The same without the transient EQ and with the low EQ bands: nothing in front of the drive
    // calls a transcendental function but the LFO's sine, which only scales the threshold.
    {
        auto settings = join (algorithm (kSoftTanh), kEverything, kShapeEq);
        settings.push_back ({ "autoeq", 0.0f });
        auto& c = add ("EverythingButTransientEq4x_softTanh", settings, joinMoves (kDrivenMoves, kEverythingMoves));
        c.sidechainChannels = 2;
        c.tolerance = kRoundingAmplified;
    }

    struct Whole
    {
        int algorithm, oversampling;
    };
    for (const auto [a, factor] : { Whole { kSoftTanh, 2 }, Whole { (int) ClipAlgorithm::tapeKnee, 3 },
                                    Whole { (int) ClipAlgorithm::userCurve, 1 } })
    {
        auto& c = add ("Everything" + std::to_string (1 << factor) + "x_" + kAlgorithmNames[a],
                       join (algorithm (a), kEverything), joinMoves (kDrivenMoves, kEverythingMoves));
        c.sidechainChannels = 2;
        c.oversampling = factor;
        c.guard = Guard::bellMoves;
        c.tolerance = kRoundingAmplified;
    }

    // Stored from the vectorised build, not from the one before it like the cases above.
    //
    // The chorus faded in again after stretches faded out, when only its ring and phase ran on.
    const auto diodeBare = join (algorithm (kDiodeClip), kBareOutput);
    add ("Output_DimensionNarrowToWide", join (diodeBare, std::vector<Setting> { { "dimension", 0.3f } }),
         joinMoves (kDrivenMoves, { { 1800, "dimension", 0.9f }, { 4000, "dimension", 0.25f }, { 6200, "dimension", 1.0f } }));

    // The stages that evaluate vectors at the base rate, each on its own, in tiny host blocks.
    auto tiny = [&add] (std::string name, std::vector<Setting> settings, std::vector<Move> moves = kDrivenMoves) -> Case& {
        auto& c = add ("TinyBlocks_" + name, std::move (settings), std::move (moves));
        c.hostBlocks = kTinyHostBlocks;
        return c;
    };
    // Driven gently, where the saturation's curve bends most rather than at its flat top.
    tiny ("SaturationGentle", join (diodeBare, std::vector<Setting> { { "threshold", -32.0f }, { "saturation", 0.95f } }),
          { { 2500, "drive", 27.0f }, { 4000, "saturation", 0.8f }, { 6900, "drive", 14.0f } });
    // Peaks at about 1 and a little over, in the knee's curve rather than at its ceiling.
    tiny ("LimiterKnee", join (diodeBare, std::vector<Setting> { { "limiter", 1.0f }, { "outgain", 6.0f } }),
          { { 2500, "drive", 27.0f }, { 3000, "outgain", 8.0f }, { 5500, "outgain", 4.5f }, { 6900, "drive", 14.0f } });
    tiny ("Lfo_Sine", join (algorithm (kSoftTanh), kLfo, std::vector<Setting> { { "lfoshape", 0.0f } }),
          joinMoves (kDrivenMoves, kLfoMoves));
    tiny ("TransientEq", join (algorithm (kSoftTanh), transientEq (1)), joinMoves (kDrivenMoves, kTransientEqMoves)).guard =
        Guard::bellMoves;
    return cases;
}

const std::vector<Case>& allCases()
{
    static const std::vector<Case> cases = makeCases();
    return cases;
}

//==============================================================================
// The meters, summed over the host blocks, then the curve display's ring as the render left it.
enum Meter
{
    inPeakL,
    inPeakR,
    outPeakL,
    outPeakR,
    clippedSamples,
    scEnvelope,
    scPeak,
    lfoPhase,
    bellFreq,
    bellQ,
    bellGainDb,
    ringIn,
    ringOut,
    numMeters
};

struct Rendering
{
    std::vector<double> values; // chunk statistics, then the meters
    int channels = 0;
    float bellFreqMin = 1.0e9f, bellFreqMax = 0.0f, bellGainDbMax = -100.0f;
};

Rendering render (const Case& c)
{
    Rendering r;
    RURoruduzAudioProcessor p;
    if (! host::setBuses (p, c.mainChannels, c.sidechainChannels))
    {
        ADD_FAILURE() << "layout refused";
        return r;
    }
    host::loadCurveAndSample (p);
    setParam (p, "oversampling", (float) c.oversampling);
    for (const auto& s : c.settings)
        setParam (p, s.id, s.value);
    host::prepare (p, kSampleRate, kLargestHostBlock);

    juce::AudioBuffer<float> io (c.mainChannels + c.sidechainChannels, kLength);
    io.clear();
    fillMain (io, c.mainChannels);
    if (c.sidechainChannels > 0)
        fillSidechain (io, c.mainChannels, c.sidechainChannels);

    std::vector<double> meters (numMeters, 0.0);
    juce::MidiBuffer midi;
    size_t nextMove = 0;
    for (int start = 0, block = 0; start < kLength; ++block)
    {
        for (; nextMove < c.moves.size() && c.moves[nextMove].at <= start; ++nextMove)
            setParam (p, c.moves[nextMove].id, c.moves[nextMove].value);

        const int length = c.hostBlocks.empty() ? kHostBlocks[block % (int) std::size (kHostBlocks)]
                                                : c.hostBlocks[(size_t) block % c.hostBlocks.size()];
        const int n = std::min (length, kLength - start);
        juce::AudioBuffer<float> piece (io.getArrayOfWritePointers(), io.getNumChannels(), start, n);
        p.processBlock (piece, midi);
        start += n;

        meters[inPeakL] += p.inPeakL.load();
        meters[inPeakR] += p.inPeakR.load();
        meters[outPeakL] += p.outPeakL.load();
        meters[outPeakR] += p.outPeakR.load();
        meters[clippedSamples] += std::round (p.clipRatio.load() * (float) (c.mainChannels * n));
        meters[scEnvelope] += p.scEnvelope.load();
        meters[scPeak] += p.scPeak.load();
        meters[lfoPhase] += p.lfoPhase.load();
        meters[bellFreq] += p.autoEqFreq.load();
        meters[bellQ] += p.autoEqQ.load();
        meters[bellGainDb] += p.autoEqGainDb.load();
        r.bellFreqMin = std::min (r.bellFreqMin, p.autoEqFreq.load());
        r.bellFreqMax = std::max (r.bellFreqMax, p.autoEqFreq.load());
        r.bellGainDbMax = std::max (r.bellGainDbMax, p.autoEqGainDb.load());
    }
    for (int slot = 0; slot < RURoruduzAudioProcessor::kOpRingSize; ++slot)
    {
        meters[ringIn] += std::abs (p.opIn[slot].load());
        meters[ringOut] += std::abs (p.opOut[slot].load());
    }

    r.channels = c.mainChannels;
    for (int chunk = 0; chunk < kNumChunks; ++chunk)
        for (int ch = 0; ch < c.mainChannels; ++ch)
        {
            const float* x = io.getReadPointer (ch);
            double sum = 0.0, energy = 0.0, travel = 0.0;
            for (int i = chunk * kChunk; i < (chunk + 1) * kChunk; ++i)
            {
                sum += x[i];
                energy += (double) x[i] * x[i];
                if (i > 0)
                    travel += std::abs ((double) x[i] - x[i - 1]);
            }
            r.values.insert (r.values.end(), { sum, energy, travel });
        }
    r.values.insert (r.values.end(), meters.begin(), meters.end());
    return r;
}

//==============================================================================
constexpr double kAbsTolerance = 1.0e-9 * kChunk; // silent chunks
// Clipping is counted against a threshold that the LFO's sine moves: a rounding change can move a
// sample across it.
constexpr double kClippedCountTolerance = 4.0;
// A sample's rounding error never falls below a share of the full-scale signals that meet in the
// mix (dry + w * (wet - reference) loses the low bits of a quiet result), so a quiet chunk is
// judged as if it held at least this level per sample.
constexpr double kLevelFloor = 0.01;

struct Deviation
{
    double worst = 0.0; // the largest |difference| / tolerance
    int failures = 0;
    std::string first;
};

const char* const kStatNames[kStatsPerChunk] { "sum", "energy", "abs difference sum" };
const char* const kMeterNames[numMeters] { "input peak L", "input peak R", "output peak L", "output peak R",
                                           "clipped samples", "sidechain envelope", "sidechain peak", "LFO phase",
                                           "bell frequency", "bell Q", "bell gain dB", "ring inputs", "ring outputs" };

void judge (Deviation& d, double actual, double stored, double tolerance, const std::string& where)
{
    // The stored values are floats: an unchanged build reproduces them exactly.
    const double ratio = std::abs ((double) (float) actual - stored) / tolerance;
    d.worst = std::max (d.worst, ratio);
    if (! (ratio <= 1.0))
    {
        if (d.failures++ == 0)
        {
            std::ostringstream s;
            s << where << ": " << std::setprecision (9) << actual << ", stored " << stored << " (" << std::setprecision (3)
              << ratio << " times the tolerance)";
            d.first = s.str();
        }
    }
}

// rel is the share of the level by which rounding may move each sample.
Deviation compare (const Rendering& r, const float* stored, double rel)
{
    Deviation d;
    size_t k = 0;
    for (int chunk = 0; chunk < kNumChunks; ++chunk)
        for (int ch = 0; ch < r.channels; ++ch, k += kStatsPerChunk)
        {
            // Rounding moves every sample by a share of the level, flat tops included: the sum and
            // the travel are judged against the chunk's level, not against themselves.
            const double energy = std::max ((double) stored[k + 1], 0.0);
            const double level = std::sqrt (kChunk * energy);
            const double tolerance[kStatsPerChunk] { rel * (level + kChunk * kLevelFloor),
                                                     2.0 * rel * (energy + level * kLevelFloor),
                                                     rel * (level + kChunk * kLevelFloor) };
            for (int s = 0; s < kStatsPerChunk; ++s)
            {
                std::ostringstream where;
                where << "chunk " << chunk << " (samples " << chunk * kChunk << ".." << (chunk + 1) * kChunk - 1 << "), channel "
                      << ch << ", " << kStatNames[s];
                judge (d, r.values[k + (size_t) s], stored[k + (size_t) s], tolerance[s] + kAbsTolerance, where.str());
            }
        }
    for (int m = 0; m < numMeters; ++m, ++k)
    {
        const double tolerance = m == clippedSamples ? kClippedCountTolerance + 1.0e-4 * std::abs (stored[k])
                                                     : rel * std::abs (stored[k]) + 1.0e-6;
        judge (d, r.values[k], stored[k], tolerance, std::string ("meter ") + kMeterNames[m]);
    }
    return d;
}

const chainchar::StoredCase* findStored (const std::string& name)
{
    for (const auto& s : chainchar::kStoredCases)
        if (name == s.name)
            return &s;
    return nullptr;
}

bool envSet (const char* name)
{
    const char* v = std::getenv (name);
    return v != nullptr && *v != '\0';
}

// Renders every case and writes the stored-values header; once per process.
void writeStoredValues (const char* path)
{
    std::ostringstream out;
    out << "// Generated by ChainCharacterizationTest from the chain as it sounded when the values were\n"
           "// taken; regenerate rather than edit (see that test's first comment).\n"
           "#pragma once\n\n#include <cstddef>\n\nnamespace chainchar\n{\n";
    std::vector<std::pair<std::string, size_t>> index;
    for (size_t c = 0; c < allCases().size(); ++c)
    {
        const auto& theCase = allCases()[c];
        const auto r = render (theCase);
        out << "// " << theCase.name << "\ninline constexpr float kCase" << c << "[] {";
        for (size_t i = 0; i < r.values.size(); ++i)
        {
            // Nine digits give the float back exactly; a whole number needs its point to be a float literal.
            char text[32];
            std::snprintf (text, sizeof text, "%.9g", (double) (float) r.values[i]);
            std::string literal (text);
            if (literal.find_first_of (".e") == std::string::npos)
                literal += ".0";
            out << (i % 8 == 0 ? "\n    " : " ") << literal << "f,";
        }
        out << "\n};\n\n";
        index.emplace_back (theCase.name, c);
    }
    out << "struct StoredCase\n{\n    const char* name;\n    const float* values;\n    std::size_t size;\n};\n\n"
           "inline constexpr StoredCase kStoredCases[] {\n";
    for (const auto& [name, c] : index)
        out << "    { \"" << name << "\", kCase" << c << ", sizeof (kCase" << c << ") / sizeof (float) },\n";
    out << "};\n} // namespace chainchar\n";
    std::ofstream (path) << out.str();
}

//==============================================================================
class ChainCharacterization : public testing::TestWithParam<int>
{
};

TEST_P (ChainCharacterization, MatchesStoredStatistics)
{
    if (const char* path = std::getenv ("GRIVELLE_CHARACTERIZATION_OUT"); path != nullptr && *path != '\0')
    {
        static bool written = false;
        if (! written)
            writeStoredValues (path);
        written = true;
        GTEST_SKIP() << "stored values written to " << path;
    }

    const auto& c = allCases()[(size_t) GetParam()];
    const auto r = render (c);

    if (c.guard == Guard::bellMoves)
    {
        // The transient EQ is judged by its effect only if its bell really moved and lifted.
        EXPECT_GT (r.bellFreqMax / r.bellFreqMin, 1.2f) << r.bellFreqMin << " to " << r.bellFreqMax << " Hz";
        EXPECT_GT (r.bellGainDbMax, 3.0f);
    }

    const auto* stored = findStored (c.name);
    ASSERT_NE (stored, nullptr) << "no stored values for " << c.name << ": regenerate them";
    ASSERT_EQ (stored->size, r.values.size()) << c.name;

    const auto d = compare (r, stored->values, c.tolerance);
    if (envSet ("GRIVELLE_CHARACTERIZATION_VERBOSE"))
        std::printf ("[ characterization ] %-36s worst %.3g of tolerance\n", c.name.c_str(), d.worst);
    EXPECT_EQ (d.failures, 0) << c.name << ": " << d.failures << " values outside the tolerance; first: " << d.first;
}

INSTANTIATE_TEST_SUITE_P (Cases, ChainCharacterization, testing::Range (0, (int) allCases().size()),
                          [] (const testing::TestParamInfo<int>& c) { return allCases()[(size_t) c.param].name; });
} // namespace
