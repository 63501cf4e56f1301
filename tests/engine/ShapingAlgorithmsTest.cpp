/*
 * Checks the clipping curves as pure functions of an input x and a threshold t, and checks that
 * the routes to a curve agree: the shaping function itself, the processor's single-sample entry
 * point, the block table and the run forms. Reference values fix the formulas, and exact
 * comparisons then tie the other routes to them. The user curve and the audio sample depend on
 * tables held by the processor, so the tests that use them prepare a Processor first. Further
 * tests cover threshold edges, intended jumps in the curves and the output range of each
 * algorithm.
 */
#include "engine/PluginProcessor.h"
#include "support/TestUtils.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
using Processor = RURoruduzAudioProcessor;

// Inputs (x, t) shared by every row of the reference table below.
constexpr float kInputs[][2] {
    { 0.3f, 1.0f },  { -0.3f, 1.0f }, // inside, both polarities
    { 0.7f, 0.5f },  { -0.7f, 0.5f }, // outside, both polarities
    { 1.0f, 1.0f },  { -0.5f, 0.5f }, // at the threshold
    { 2.3f, 1.0f },  { -2.3f, 1.0f }, // far outside
    { 0.00007f, 0.0f },               // t = 0: the effective threshold 0.0001 applies
};
// Counts the input pairs, not the floats. The reference rows take their length from it, and a row
// with too few values would still compile with zeros at its end, so a new input needs a new value
// in every row.
constexpr int kNumInputs = (int) std::size (kInputs);

// Holds the same curve twice, as enum value and as function, so that one row can drive the formula
// check and the checks of the other two routes.
struct ReferenceRow
{
    ClipAlgorithm algorithm;
    shaping::ShapeFn fn;
    float expected[kNumInputs];
};

// Worked out from the formulas in double precision.
const ReferenceRow kReference[] {
    { ClipAlgorithm::hardClip, shaping::hardClip, { 0.300000012f, -0.300000012f, 0.5f, -0.5f, 1.0f, -0.5f, 1.0f, -1.0f, 0.0f } },
    { ClipAlgorithm::softTanh, shaping::softTanh, { 0.719857762f, -0.719857762f, 0.502258978f, -0.502258978f, 1.0f, -0.5f, 1.00496778f, -1.00496778f, 0.0f } },
    { ClipAlgorithm::softAtan, shaping::softAtan, { 0.280351534f, -0.280351534f, 0.364151988f, -0.364151988f, 0.639092927f, -0.319546463f, 0.828093103f, -0.828093103f, 0.0f } },
    { ClipAlgorithm::tubeSaturation, shaping::tubeSaturation, { 0.291000011f, -0.309000013f, 0.414965983f, -0.414965983f, 0.666666667f, -0.333333333f, 0.936988025f, -0.936988025f, 5.85666676e-05f } },
    { ClipAlgorithm::foldback, shaping::foldback, { 0.300000012f, -0.300000012f, -0.300000012f, 0.300000012f, 1.0f, -0.5f, 0.299999952f, -0.299999952f, 7.00000019e-05f } },
    { ClipAlgorithm::diodeClip, shaping::diodeClip, { 0.185333207f, -0.124353007f, 0.351952798f, -0.262541968f, 0.554599722f, -0.197059284f, 0.893193334f, -0.743532516f, 4.11570065e-05f } },
    { ClipAlgorithm::sineFold, shaping::sineFold, { 0.300000012f, -0.300000012f, 0.404508508f, -0.404508508f, 1.0f, -0.5f, -0.453990433f, 0.453990433f, 7.00000019e-05f } },
    { ClipAlgorithm::bitcrush, shaping::bitcrush, { 0.25f, -0.25f, 0.5f, -0.5f, 1.0f, -0.5f, 1.0f, -1.0f, 7.5e-05f } },
    { ClipAlgorithm::chebyshev3, shaping::chebyshev3, { -0.792000023f, 0.792000023f, 0.5f, -0.5f, 1.0f, -0.5f, 1.0f, -1.0f, -7.27999946e-05f } },
    { ClipAlgorithm::wavefolder, shaping::wavefolder, { 0.631503766f, -0.631503766f, -0.0355098692f, 0.0355098692f, 0.5f, -0.25f, 0.177513237f, -0.177513237f, 8.50011749e-05f } },
    { ClipAlgorithm::asymCrush, shaping::asymCrush, { 0.3125f, -0.25f, 0.5f, -0.5f, 1.0f, -0.5f, 1.0f, -1.0f, 6.875e-05f } },
    { ClipAlgorithm::softSine, shaping::softSine, { 0.453990516f, -0.453990516f, 0.5f, -0.5f, 1.0f, -0.5f, 1.0f, -1.0f, 8.91006538e-05f } },
    { ClipAlgorithm::cubicSoft, shaping::cubicSoft, { 0.436500016f, -0.436500016f, 0.5f, -0.5f, 1.0f, -0.5f, 1.0f, -1.0f, 8.78500014e-05f } },
    { ClipAlgorithm::pentode, shaping::pentode, { 0.416078052f, -0.46684425f, 0.56916298f, -0.810202329f, 1.0f, -0.67691351f, 1.24039709f, -1.83540039f, 8.15557837e-05f } },
    { ClipAlgorithm::germanium, shaping::germanium, { 0.230769238f, -0.254237297f, 0.291666665f, -0.380434779f, 0.5f, -0.3125f, 0.696969693f, -0.966386546f, 4.11764712e-05f } },
    { ClipAlgorithm::octaveUp, shaping::octaveUp, { 0.375000015f, 0.0450000018f, 0.5f, 0.075f, 1.0f, 0.075f, 1.0f, 0.15f, 8.75000023e-05f } },
    { ClipAlgorithm::fuzz, shaping::fuzz, { 0.905148264f, -0.970451941f, 0.499999168f, -0.499999997f, 0.999909204f, -0.499999168f, 1.0f, -1.0f, 9.98177898e-05f } },
    { ClipAlgorithm::razor, shaping::razor, { 0.999987712f, -0.999987712f, 0.5f, -0.5f, 1.0f, -0.5f, 1.0f, -1.0f, 0.0001f } },
    { ClipAlgorithm::crossover, shaping::crossover, { 0.146341478f, -0.146341478f, 0.5f, -0.5f, 1.0f, -0.5f, 1.0f, -1.0f, 6.34146364e-05f } },
    { ClipAlgorithm::glitchFold, shaping::glitchFold, { 0.300000012f, -0.300000012f, -0.114575574f, -0.199999988f, 1.0f, -0.5f, -0.0916076958f, -1.29999995f, 7.00000019e-05f } },
    { ClipAlgorithm::annihilate, shaping::annihilate, { 0.300000012f, -0.300000012f, 0.5f, 0.5f, 1.0f, -0.5f, 1.0f, 1.0f, 7.00000019e-05f } },
    { ClipAlgorithm::tapeKnee, shaping::tapeKnee, { 0.287347896f, -0.287347896f, 0.406866733f, -0.406866733f, 0.707106781f, -0.353553391f, 0.917070053f, -0.917070053f, 5.73462355e-05f } },
    { ClipAlgorithm::rectifyFold, shaping::rectifyFold, { 0.389713014f, 0.00553673084f, 0.378894095f, -0.261648227f, 0.86521024f, -0.11435102f, 0.136916561f, -0.832500256f, 7.63648914e-05f } },
    { ClipAlgorithm::plasma, shaping::plasma, { 0.911519466f, -0.911519466f, 0.472747341f, -0.472747341f, 0.701604348f, -0.350802174f, 0.723917129f, -0.723917129f, 8.21147088e-05f } },
    { ClipAlgorithm::velvetFuzz, shaping::velvetFuzz, { 0.57927534f, -0.57927534f, 0.466125193f, -0.466125193f, 0.50141497f, -0.250707485f, 0.407546098f, -0.407546098f, 4.05001901e-05f } },
};

// The curves scale with the threshold, so the allowed error does too, with a small absolute floor
// for tiny thresholds. At t = 1 it is about 2.1e-6; at t = 0 the effective threshold makes the
// first part negligible and 1e-7 remains.
float tolerance (float t) { return 2.0e-6f * std::max (t, shaping::kMinThreshold) + 1.0e-7f; }
} // namespace

TEST (Shaping, EveryFunctionMatchesItsFormula)
{
    Processor p;
    p.rebuildUserLUT();

    // The table has 25 of the 27 algorithms. The user curve and the audio sample are left out
    // because they have no fixed formula to compare with.
    for (const auto& row : kReference)
    {
        const int algo = (int) row.algorithm;
        for (int i = 0; i < kNumInputs; ++i)
        {
            const float x = kInputs[i][0], t = kInputs[i][1];
            SCOPED_TRACE (testing::Message() << "algorithm " << algo << " x " << x << " t " << t);
            EXPECT_NEAR (row.fn (x, t), row.expected[i], tolerance (t));
            // The same function is reached through the single-sample entry point and the block table.
            EXPECT_EQ (p.applyClippingInst (x, t, row.algorithm), row.fn (x, t));
            // Exact equality, unlike the formula check above: the routes must run the same
            // computation, not merely a close one.
            EXPECT_EQ (shaping::blockShaperFor (algo) (x, t), row.fn (x, t));
        }
    }
}

TEST (Shaping, BlockTableOrderAndStaticMembers)
{
    // Entry i belongs to algorithm i + 1, since the table starts at 1. The two neighbouring
    // hardClip entries are numbers 11 and 12, the user curve and the audio sample, which the block
    // table does not shape itself.
    const shaping::ShapeFn expected[] {
        Processor::softTanh,    Processor::softAtan,  Processor::tubeSaturation, Processor::foldback,
        Processor::diodeClip,   Processor::sineFold,  Processor::bitcrush,       Processor::chebyshev3,
        Processor::wavefolder,  Processor::asymCrush, Processor::hardClip,       Processor::hardClip,
        Processor::softSine,    Processor::cubicSoft, Processor::pentode,        Processor::germanium,
        Processor::octaveUp,    Processor::fuzz,      Processor::razor,          Processor::crossover,
        Processor::glitchFold,  Processor::annihilate, Processor::tapeKnee,      Processor::rectifyFold,
        Processor::plasma,      Processor::velvetFuzz,
    };
    // Ties the length of this list to the block table, so an algorithm added to one alone stops
    // the build.
    static_assert (std::size (expected) == std::size (shaping::kBlockShapers));
    static_assert (sizeof (ClipAlgorithm) == 4);
    // These numbers are what the table positions rest on; moving an enumerator would silently send
    // algorithms to other curves.
    static_assert ((int) ClipAlgorithm::userCurve == 11 && (int) ClipAlgorithm::audioSample == 12
                   && (int) ClipAlgorithm::velvetFuzz == 26);

    // Static members and table entries agree at a few probe points.
    for (int a = 1; a <= 26; ++a)
        for (float x : { -1.7f, -0.4f, 0.25f, 0.9f, 3.1f })
            EXPECT_EQ (shaping::blockShaperFor (a) (x, 0.6f), expected[a - 1] (x, 0.6f)) << a << " " << x;

    // Number 0 is hardClip itself and has no table entry, so it takes the same fallback as numbers
    // outside the range. Here the function pointers are compared, not results.
    for (int outside : { -1, 0, 27, 1000 })
        EXPECT_EQ (shaping::blockShaperFor (outside), shaping::hardClip) << outside;
}

TEST (Shaping, InvalidAlgorithmsAndMissingSampleHardClip)
{
    Processor p;
    p.rebuildUserLUT();
    // Number 12 falls back to a hard clip just while no sample is loaded, so the loop below
    // depends on this.
    ASSERT_FALSE (p.sampleLoaded.load());

    // Covers both sides of each end of the enum, a far value and the audio sample without data. An
    // input of 0.6 comes back as 0.5, while 0.35 passes unchanged.
    for (int algo : { 0, -1, 27, 1000, 12 })
        for (float x : { -3.0f, -0.6f, -0.2f, 0.0f, 0.35f, 0.6f, 5.0f })
            EXPECT_EQ (p.applyClippingInst (x, 0.5f, (ClipAlgorithm) algo), juce::jlimit (-0.5f, 0.5f, x)) << algo << " " << x;
}

TEST (Shaping, ZeroThreshold)
{
    // These two curves scale their output by the given threshold and not by the raised one, so a
    // threshold of 0 silences every input, including those smaller than 0.0001.
    for (float x : { -2.0f, -0.00005f, 0.0f, 0.00005f, 1.0f })
    {
        EXPECT_EQ (shaping::hardClip (x, 0.0f), 0.0f) << x;
        EXPECT_EQ (shaping::softTanh (x, 0.0f), 0.0f) << x;
    }
    // The T-scaled functions work at the effective threshold 0.0001.
    EXPECT_FLOAT_EQ (shaping::razor (1.0f, 0.0f), 0.0001f);
    EXPECT_FLOAT_EQ (shaping::fuzz (-1.0f, 0.0f), -0.0001f);
    // A negative threshold is raised to 0.0001 as well, so the result stays positive for a
    // positive input.
    EXPECT_FLOAT_EQ (shaping::cubicSoft (5.0f, -1.0f), 0.0001f);
}

TEST (Shaping, SoftTanhFollowsEveryThresholdChange)
{
    // The compile-time threshold-0 terms a fresh cache starts from are those of threshold 0.
    const shaping::SoftTanhAt fresh, zero (0.0f);
    // If the two differed, the first call on a new cache with threshold 0 would shape with the
    // wrong terms.
    EXPECT_EQ (fresh.k, zero.k);
    EXPECT_EQ (fresh.denominator, zero.denominator);

    // Thresholds that change from sample to sample (an LFO on the threshold) and repeat.
    const float thresholds[] { 0.5f, 0.5f, 0.25f, 1.0f, 0.25f, 0.0001f, 0.5f, 0.0f, 0.5f };
    // The list repeats a value, changes it and returns to it, and each new x starts over at 0.5
    // after the list ended there. Terms kept from an earlier threshold would show up as a wrong
    // result right after a change.
    for (float x : { -0.8f, 0.1f, 0.6f })
        for (float t : thresholds)
        {
            // For thresholds from 0.0001 up, k * t is 3, so the divisor is tanh (3), about 0.995,
            // and an input equal to t comes out as t. With t = 0.5 and x = 0.1, k is 6 and the
            // result is 0.5 * tanh (0.6) / 0.995, about 0.27. At t = 0 the divisor would be 0, so
            // that case is set to 0 directly.
            const float k = 3.0f / std::max (t, 0.0001f);
            const float expected = t == 0.0f ? 0.0f : t * std::tanh (k * x) / std::tanh (k * t);
            // Two tanh from the vector library, each within 4 ulp of the C library's.
            const float shapedOne = shaping::softTanh (x, t);
            EXPECT_LE (testutils::ulpDistance (shapedOne, expected), 8) << x << " " << t << " " << shapedOne;

            // The block path's form, one sample and a run, gives the same bits.
            const shaping::SoftTanhAt at (t);
            EXPECT_EQ (at (x), shapedOne) << x << " " << t;
            // The negated middle value checks that samples in one run are shaped independently and
            // that the curve is odd to the bit.
            const float run[3] { x, -x, x };
            float shaped[3];
            at.run (run, shaped, 3);
            EXPECT_EQ (shaped[0], shapedOne) << x << " " << t;
            EXPECT_EQ (shaped[1], t == 0.0f ? 0.0f : -shapedOne) << x << " " << t;
        }
}

namespace
{
// Shapes x[0..n) with the algorithm's run form at threshold t, in pieces of the given length.
template <typename RunForm>
void runInPieces (float t, const float* x, float* y, int n, int piece)
{
    // The form is built once and used for all the pieces, so the terms derived from t are shared
    // across them as in a longer block.
    const RunForm f (t);
    // The last piece is cut to what is left: 150 samples in pieces of 64 give 64, 64 and 22. The
    // piece length must be above zero or the loop would not advance.
    for (int first = 0; first < n; first += piece)
        f.run (x + first, y + first, std::min (piece, n - first));
}

// Each run form is a type of its own. A plain function pointer to the matching runInPieces
// instance lets them all stand in one array and be looped over.
struct RunFormCase
{
    ClipAlgorithm algorithm;
    void (*run) (float, const float*, float*, int, int);
};

// Finds the run form from the enum value at compile time, so the algorithm number and the code
// under test in a case cannot drift apart.
template <ClipAlgorithm a>
RunFormCase runFormCase()
{
    return { a, runInPieces<typename shaping::RunFormOf<a>::type> };
}
} // namespace

TEST (Shaping, RunFormsGiveTheOneSampleBitsWhateverTheSplit)
{
    using A = ClipAlgorithm;
    // These are the curves whose run form is checked here; softTanh has its own test above.
    const RunFormCase cases[] {
        runFormCase<A::softAtan>(),   runFormCase<A::diodeClip>(), runFormCase<A::sineFold>(),
        runFormCase<A::wavefolder>(), runFormCase<A::softSine>(),  runFormCase<A::pentode>(),
        runFormCase<A::fuzz>(),       runFormCase<A::razor>(),     runFormCase<A::glitchFold>(),
        runFormCase<A::tapeKnee>(),   runFormCase<A::rectifyFold>(), runFormCase<A::plasma>(),
        runFormCase<A::velvetFuzz>(),
    };
    // Inside and outside the threshold, both polarities, with runs that lie wholly inside it
    // (where the folding curves skip their sine) next to runs that cross it; longer than one
    // 64-sample piece.
    std::vector<float> x;
    // The first 40 values stay within 0.08 of zero, which is inside the thresholds from 0.1 up and
    // mostly outside the two smallest. The rest swing up to about 18 and, because of the factor i
    // % 7, return to exactly zero at every seventh sample.
    for (int i = 0; i < 150; ++i)
        x.push_back (i < 40 ? 0.004f * (float) (i - 20) : 3.1f * std::sin (0.37f * (float) i) * (float) (i % 7));
    std::vector<float> y (x.size());
    for (const auto& c : cases)
        for (float t : { 0.0f, 0.0001f, 0.1f, 0.7f, 1.0f })
            for (int piece : { 1, 2, 3, 4, 5, 7, 8, 9, 13, 16, 17, 64, 150 })
            {
                // The piece lengths lie on and beside 4, 8 and 16, where a vector loop would hand
                // over to its remainder, and run up to the whole signal. A sample must not change
                // with its place in a piece.
                c.run (t, x.data(), y.data(), (int) x.size(), piece);
                for (size_t i = 0; i < x.size(); ++i)
                    ASSERT_EQ (testutils::ulpDistance (y[i], shaping::blockShaperFor ((int) c.algorithm) (x[i], t)), 0)
                        << "algorithm " << (int) c.algorithm << " t " << t << " piece " << piece << " x " << x[i];
            }
}

TEST (Shaping, DocumentedDiscontinuitiesAndSteps)
{
    struct Case
    {
        shaping::ShapeFn fn;
        float x, t, expected;
    };
    // A threshold other than 1 shows whether a curve scales both its input and its output by T.
    const float T = 0.8f;
    // The crushers round with floor (u * steps + 0.5). bitcrush has 8 steps per T, so u = 0.0625
    // gives floor (1.0) / 8 = 0.125 and -0.0625 gives 0. asymCrush has 16 steps above zero and 4
    // below: -0.3 gives floor (-0.7) / 4 = -0.25. The foldback rows shift by 2 T, so 1.01 becomes
    // -0.99 and 3 becomes 1.
    const Case cases[] {
        // tubeSaturation: the negative half falls towards -4T/3, then steps to -2T/3 at -T.
        { shaping::tubeSaturation, -0.999f * T, T, -0.999f * T - 0.999f * 0.999f * 0.999f * T / 3.0f },
        { shaping::tubeSaturation, -T, T, -2.0f * T / 3.0f },
        { shaping::tubeSaturation, T, T, 2.0f * T / 3.0f },
        // foldback: just above T the fold starts at -T.
        { shaping::foldback, 1.01f, 1.0f, -0.99f },
        { shaping::foldback, 3.0f, 1.0f, 1.0f },
        { shaping::foldback, 1.0f, 1.0f, 1.0f },
        { shaping::foldback, -1.01f, 1.0f, 0.99f },
        // octaveUp rectifies.
        { shaping::octaveUp, -T, T, 0.15f * T },
        { shaping::octaveUp, T, T, T },
        // Crushers round half up.
        { shaping::bitcrush, 0.0625f * T, T, 0.125f * T },
        { shaping::bitcrush, -0.0625f * T, T, 0.0f },
        { shaping::asymCrush, -0.125f * T, T, 0.0f },
        { shaping::asymCrush, 0.03125f * T, T, 0.0625f * T },
        { shaping::asymCrush, -0.3f * T, T, -0.25f * T },
        // crossover: dead zone up to 0.18 T, full scale at T.
        { shaping::crossover, 0.18f * T, T, 0.0f },
        { shaping::crossover, -0.1f * T, T, 0.0f },
        { shaping::crossover, T, T, T },
        { shaping::crossover, -T, T, -T },
        // pentode reaches T at u = 1.
        { shaping::pentode, T, T, T },
        // softSine holds -T below -1.
        { shaping::softSine, -1.5f * T, T, -T },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (c.fn (c.x, c.t), c.expected, 2.0e-6f) << c.x << " " << c.t;

    // The same point as the first row above, written as a plain multiple of T to show how near the
    // negative half comes to -4T/3 before the step.
    EXPECT_NEAR (shaping::tubeSaturation (-0.999f * T, T), -1.331f * T, 0.001f * T);

    // The pentode constants are the float tanh values they stand for.
    EXPECT_EQ (shaping::kPentodeBias, std::tanh (0.2f));
    // For u = x / T the pentode is (tanh (u + 0.2) - bias) / norm. The bias makes it 0 at u = 0,
    // and the norm, tanh (1.2) - tanh (0.2), makes it exactly 1 at u = 1, so the two constants
    // have to match each other.
    EXPECT_EQ (shaping::kPentodeNorm, std::tanh (1.2f) - std::tanh (0.2f));
}

TEST (Shaping, GlitchFoldNeverPositiveOutside)
{
    // The sweep covers -10 to 10 in steps of 0.0025. An input exactly on the threshold counts as
    // inside and must pass with its bits unchanged.
    for (float t : { 0.1f, 0.5f, 1.0f })
        for (int i = -4000; i <= 4000; ++i)
        {
            const float x = (float) i * 0.0025f;
            if (std::abs (x) > t)
                ASSERT_LE (shaping::glitchFold (x, t), 0.0f) << x << " " << t;
            else
                ASSERT_EQ (shaping::glitchFold (x, t), x);
        }
}

TEST (Shaping, AnnihilateHashIsMurmurFinaliserTopBit)
{
    // Worked out independently from the four finaliser steps over the float's bit pattern.
    struct Case
    {
        float x;
        bool bit;
    };
    // The sign bit is part of the hashed pattern, so x and -x may land on different sides, as 1.1
    // and -1.1 do, or on the same one, as 7 and -7 do.
    const Case cases[] { { 7.0f, true },   { -7.0f, true }, { 1.25f, true }, { 1.1f, true },
                         { -1.1f, false }, { 2.3f, false }, { -2.3f, false }, { 3.0f, false } };
    for (const auto& c : cases)
        EXPECT_EQ (shaping::annihilateHashBit (c.x), c.bit) << c.x;

    // The same input always takes the same side; inside the threshold it passes.
    for (int i = 1; i <= 2000; ++i)
    {
        // Runs from 1.0137 to 28.4, above the threshold throughout, so each output must be one of
        // the two rails.
        const float x = 1.0f + (float) i * 0.0137f;
        const float first = shaping::annihilate (x, 1.0f);
        ASSERT_EQ (std::abs (first), 1.0f);
        ASSERT_EQ (shaping::annihilate (x, 1.0f), first);
        // A set bit picks -T and a clear one +T, whatever the sign of the input: -2.3 has a clear
        // bit and comes out as +T.
        ASSERT_EQ (first < 0.0f, shaping::annihilateHashBit (x));
    }
    EXPECT_EQ (shaping::annihilate (-0.4f, 0.5f), -0.4f);
}

TEST (Shaping, EveryAlgorithmFiniteAndWithinItsRange)
{
    Processor p;
    {
        // The curve points are written under the processor's curve lock. The inner braces release
        // it before the table is rebuilt.
        const juce::ScopedLock sl (p.curveLock);
        p.userY[1] = -1.0f; // a curve that reaches both rails
        p.userY[3] = 1.0f;
    }
    // Comes after the edit so that the lookup table is built from the new points.
    p.rebuildUserLUT();

    // Output bounds as multiples of T; glitchFold's fold region reaches -P/2 >= -2.7 T.
    struct Range
    {
        float lo, hi;
    };
    // The position in this list is the algorithm number, so the order must follow the enum. Some
    // bounds are limits of the formulas: softTanh reaches 1 / tanh (3) = 1.00497, germanium's
    // negative half tends to -1 / 0.6 = -5/3, and the pentode runs between (-1 - 0.197) / 0.636 =
    // -1.882 and (1 - 0.197) / 0.636 = 1.262.
    const Range ranges[shaping::kNumAlgorithms] {
        { -1, 1 },          { -1.005f, 1.005f }, { -1, 1 },  { -4.0f / 3.0f, 1 }, { -1, 1 },   { -1, 1 },
        { -1, 1 },          { -1, 1 },           { -1, 1 },  { -0.881f, 0.881f }, { -1, 1 },   { -1, 1 },
        { -1, 1 },          { -1, 1 },           { -1, 1 },  { -1.882f, 1.262f }, { -5.0f / 3.0f, 1 },
        { 0, 1 },           { -1, 1 },           { -1, 1 },  { -1, 1 },           { -2.7f, 1 }, { -1, 1 },
        { -1, 1 },          { -0.867f, 0.867f }, { -1, 1 },  { -1, 1 },
    };

    // The first pass runs without a sample, where number 12 hard clips; the second loads one, so
    // the same number then reads its table.
    for (int sampleState = 0; sampleState < 2; ++sampleState)
    {
        if (sampleState == 1)
        {
            // A sine stays within -1 to 1, so the sample curve has to meet the same bounds as the
            // hard clip it replaces.
            float table[lut::kSize];
            for (int j = 0; j < lut::kSize; ++j)
                table[j] = std::sin (lut::entryInput (j) * 9.0f);
            p.writeSampleLUT (table, "probe");
        }

        // The list starts at 0.0001, the effective minimum. Below it the curves would work at a
        // larger threshold than t, and bounds given as multiples of t would no longer hold.
        for (float t : { 0.0001f, 0.01f, 0.2f, 0.5f, 1.0f })
            for (int a = 0; a < shaping::kNumAlgorithms; ++a)
            {
                // The relative margin absorbs float rounding at the rails. It vanishes where the
                // bound is 0, as for octaveUp's lower end, so a tiny absolute margin is added.
                const float lo = ranges[a].lo * t * (1.0f + 1.0e-5f) - 1.0e-9f;
                const float hi = ranges[a].hi * t * (1.0f + 1.0e-5f) + 1.0e-9f;
                // A fine sweep over +-10, then the far field up to the input clamp of +-1e6.
                for (int i = -10120; i <= 10120; ++i)
                {
                    // Up to |i| = 10000 the step is 0.001. Beyond that the size is 10^((|i| -
                    // 10000) / 20), from about 1.12 at 10001 to 1e6 at 10120, and copysign gives
                    // it the sign of i so both directions are covered.
                    const float x = std::abs (i) <= 10000 ? (float) i * 0.001f
                                                          : std::copysign (std::pow (10.0f, (float) (std::abs (i) - 10000) * 0.05f), (float) i);
                    const float y = p.applyClippingInst (x, t, (ClipAlgorithm) a);
                    ASSERT_TRUE (std::isfinite (y)) << a << " " << x << " " << t;
                    ASSERT_GE (y, lo) << a << " " << x << " " << t;
                    ASSERT_LE (y, hi) << a << " " << x << " " << t;
                }
            }
    }
}
