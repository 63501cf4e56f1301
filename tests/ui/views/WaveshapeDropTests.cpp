/*
 * Exercises the path from dropped audio files to the processor's active sample table, then the
 * table reduction on its own. The drop tests write real files through Fixtures, hand their paths
 * to the view in a Rig, and compare the processor's table, name and algorithm parameter with what
 * is expected. The reduction tests skip files and view and call waveshape::reduceToTable through
 * the small reduce wrapper. Ramps are the usual input because an order, sign or offset error shows
 * at once in the resulting table.
 */
#include "tests/ui/views/CurveViewTestUtils.h"
#include "ui/views/WaveshapeFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using curvetest::Rig;
using Channels = std::vector<std::vector<float>>;
using Table = float[waveshape::kTableSize];

namespace
{
// Evenly spaced samples with both end values included, hence the division by n - 1. n must be at
// least 2, since n = 1 would divide zero by zero.
std::vector<float> ramp (int n, float from = -1.0f, float to = 1.0f)
{
    std::vector<float> v ((size_t) n);
    for (int i = 0; i < n; ++i)
        v[(size_t) i] = from + (to - from) * (float) i / (float) (n - 1);
    return v;
}

std::vector<float> scaled (std::vector<float> v, float gain)
{
    for (auto& s : v)
        s *= gain;
    return v;
}

// A folder of fixtures written by the test itself, removed afterwards. It lives in the test
// process's own home folder: a shared temporary folder let parallel tests pick the same name.
struct Fixtures
{
    juce::File dir = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                         .getNonexistentChildFile ("curveview-drop", "", false);

    // The member initialiser only picks an unused name, so the folder must be created here before
    // the first write.
    Fixtures() { dir.createDirectory(); }
    ~Fixtures() { dir.deleteRecursively(); }

    // Writes one file and returns its path. There must be at least one channel, and each must hold
    // as many samples as the first. Give each call a new name, because a JUCE file stream opened
    // on an existing file appends to it. The default 32 bits makes a float WAV, so samples come
    // back bit for bit, as the exact table comparison in OnlyTheFirstSecondOfTheFirstFileIsRead
    // needs.
    juce::File write (const juce::String& name, double rate, const Channels& channels,
                      juce::AudioFormat* format = nullptr, int bits = 32)
    {
        juce::WavAudioFormat wav;
        if (format == nullptr)
            format = &wav;

        const auto file = dir.getChildFile (name);
        auto stream = file.createOutputStream();
        const int n = (int) channels[0].size();
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format->createWriterFor (stream.get(), rate, (unsigned int) channels.size(), bits, {}, 0));
        // EXPECT rather than ASSERT, because ASSERT returns void and this function returns a File.
        // Without a writer the stream still belongs to the unique_ptr, which closes it on the
        // early return.
        EXPECT_TRUE (writer != nullptr) << name;
        if (writer == nullptr)
            return file;
        stream.release(); // the writer owns it now

        juce::AudioBuffer<float> buffer ((int) channels.size(), n);
        for (int c = 0; c < (int) channels.size(); ++c)
            buffer.copyFrom (c, 0, channels[(size_t) c].data(), n);
        writer->writeFromAudioSampleBuffer (buffer, 0, n);
        // The writer is destroyed on leaving the function, which completes the header and closes
        // the file before the caller can open it.
        return file;
    }
};

void drop (Rig& rig, const juce::File& file) { rig.view->filesDropped ({ file.getFullPathName() }, 100, 100); }

// Copies the active table into plain floats, since the atomics themselves cannot be compared as a
// vector.
std::vector<float> activeSample (const RURoruduzAudioProcessor& p)
{
    std::vector<float> v;
    for (const auto& e : p.sampleLUT[p.sampleLUTActive.load()])
        v.push_back (e.load());
    return v;
}

// Returns whether the reduction accepted the input. The length is taken from the first channel,
// and the pointers refer to the caller's vectors, so nothing is copied.
bool reduce (const Channels& channels, Table& table)
{
    std::vector<const float*> ptrs;
    for (const auto& c : channels)
        ptrs.push_back (c.data());
    return waveshape::reduceToTable (ptrs.data(), (int) ptrs.size(), (int) channels[0].size(), table);
}
} // namespace

TEST (WaveshapeDrop, RampFileBecomesTheSampleWaveshape)
{
    Fixtures fx;
    Rig rig (3);
    rig.paint();
    drop (rig, fx.write ("Rising Ramp.wav", 48000.0, { ramp (48000) }));

    auto& p = rig.processor;
    EXPECT_TRUE (p.sampleLoaded.load());
    EXPECT_EQ (p.loadedSampleName, "Rising Ramp");
    EXPECT_FLOAT_EQ (testutils::getParam (p, "algorithm"), 12.0f);
    EXPECT_EQ (p.sampleLUTActive.load(), 1);
    EXPECT_TRUE (rig.access().curvePathDirty());

    // Entry 512 is shifted to exactly 0, which leaves entry 0 512 steps below it and entry 1023
    // only 511 above. Entry 0 is therefore the peak and becomes -1, while the last entry ends near
    // 511 / 512 = 0.998, hence the tolerance of 0.002.
    const auto v = activeSample (p);
    EXPECT_EQ (v[0], -1.0f);
    EXPECT_EQ (v[512], 0.0f);
    EXPECT_NEAR (v[1023], 1.0f, 0.002f);
    for (size_t m = 1; m < v.size(); ++m)
        ASSERT_GT (v[m], v[m - 1]) << m;
}

TEST (WaveshapeDrop, OnlyTheFirstSecondOfTheFirstFileIsRead)
{
    Fixtures fx;
    Rig rig;
    // Two seconds of stereo at 48 kHz: the second second is loud and must not count.
    auto left = ramp (48000);
    auto right = scaled (ramp (48000), 0.5f);
    auto longLeft = left, longRight = right;
    longLeft.insert (longLeft.end(), 48000, 1.0f);
    longRight.insert (longRight.end(), 48000, 1.0f);
    const auto file = fx.write ("long.wav", 48000.0, { longLeft, longRight });
    // A falling ramp, so reading the second file instead of the first would flip the table's sign.
    const auto other = fx.write ("other.wav", 48000.0, { scaled (ramp (48000), -1.0f) });

    rig.view->filesDropped ({ file.getFullPathName(), other.getFullPathName() }, 0, 0);

    // The expected table comes from the first 48000 samples alone. Were all 96000 read, each entry
    // would span 93.75 samples and the upper half of the table would be flat.
    Table expected;
    ASSERT_TRUE (reduce ({ left, right }, expected));
    EXPECT_EQ (activeSample (rig.processor), std::vector<float> (std::begin (expected), std::end (expected)));
    EXPECT_EQ (rig.processor.loadedSampleName, "long");
}

TEST (WaveshapeDrop, EveryBasicFormatIsAccepted)
{
    Fixtures fx;
    juce::AiffAudioFormat aiff;
    juce::FlacAudioFormat flac;
    juce::OggVorbisAudioFormat ogg;
    struct Case
    {
        const char* name;
        juce::AudioFormat* format;
        int bits;
        double rate;
    };
    // Only acceptance and naming are checked, as Ogg is lossy and the bit depths differ. The 1024
    // Hz case is the lower limit: its first second holds exactly 1024 samples, one per table
    // entry, although the file has 2048.
    for (const auto& c : { Case { "a.wav", nullptr, 16, 44100.0 }, { "b.aiff", &aiff, 24, 44100.0 }, { "c.aif", &aiff, 16, 8000.0 },
                           { "d.flac", &flac, 16, 96000.0 }, { "e.ogg", &ogg, 32, 48000.0 }, { "f.bwf", nullptr, 32, 1024.0 } })
    {
        // Non-negative samples: JUCE 7.0.5's FLAC reader left-shifts negative samples, which
        // UBSan reports (harmless on this compiler, not ours to change).
        Rig rig;
        const auto samples = ramp (std::max (2048, (int) c.rate), 0.0f, 1.0f);
        drop (rig, fx.write (c.name, c.rate, { samples, samples }, c.format, c.bits));
        EXPECT_TRUE (rig.processor.sampleLoaded.load()) << c.name;
        EXPECT_EQ (rig.processor.loadedSampleName, juce::String (c.name).upToLastOccurrenceOf (".", false, false)) << c.name;
        EXPECT_FLOAT_EQ (testutils::getParam (rig.processor, "algorithm"), 12.0f) << c.name;
    }
}

TEST (WaveshapeDrop, RefusedDropsChangeNothing)
{
    Fixtures fx;
    Rig rig;
    drop (rig, fx.write ("kept.wav", 48000.0, { ramp (48000) }));
    ASSERT_TRUE (rig.processor.sampleLoaded.load());
    const auto tableBefore = activeSample (rig.processor);
    const int activeBefore = rig.processor.sampleLUTActive.load();

    const auto garbage = fx.dir.getChildFile ("garbage.wav");
    garbage.replaceWithText ("RIFF but not really a wave file at all");

    struct Case
    {
        const char* what;
        juce::StringArray files;
    };
    const auto path = [] (const juce::File& f) { return juce::StringArray (f.getFullPathName()); };
    // Each row differs from an acceptable file in one respect, so a failure points to one rule.
    // Building the array also writes the files, and short.wav is used again after the loop.
    const Case cases[] {
        { "1023 samples", path (fx.write ("short.wav", 48000.0, { ramp (1023) })) },
        { "1000 Hz: its first second holds 1000 samples", path (fx.write ("slow.wav", 1000.0, { ramp (4000) })) },
        { "800 kHz", path (fx.write ("fast.wav", 800000.0, { ramp (4000) })) },
        { "three loud channels", path (fx.write ("three.wav", 48000.0, { ramp (4096), ramp (4096), ramp (4096) })) },
        { "cancelling channels", path (fx.write ("cancel.wav", 48000.0, { ramp (4096), scaled (ramp (4096), -1.0f) })) },
        { "all zero", path (fx.write ("zero.wav", 48000.0, { std::vector<float> (4096, 0.0f) })) },
        { "a WAV renamed", path (fx.write ("renamed.txt", 48000.0, { ramp (4096) })) },
        { "no extension", path (fx.write ("bare", 48000.0, { ramp (4096) })) },
        { "not audio", path (garbage) },
        { "a folder", path (fx.dir) },
        { "a missing path", path (fx.dir.getChildFile ("missing.wav")) },
        { "a refused first file before a good one",
          juce::StringArray (fx.dir.getChildFile ("missing.wav").getFullPathName(), fx.dir.getChildFile ("kept.wav").getFullPathName()) },
        { "an empty list", {} },
    };

    for (const auto& c : cases)
    {
        // The accepted drop has already left the parameter at 12, so a refused drop that wrongly
        // set it again would go unseen. Starting from 3 exposes it.
        testutils::setParam (rig.processor, "algorithm", 3.0f);
        // Turns the highlight on first, so that the check below proves a refused drop clears it
        // too.
        rig.view->fileDragEnter (c.files, 10, 10);
        rig.view->filesDropped (c.files, 10, 10);

        EXPECT_FALSE (rig.access().fileDragOver()) << c.what;
        EXPECT_FLOAT_EQ (testutils::getParam (rig.processor, "algorithm"), 3.0f) << c.what;
        EXPECT_TRUE (rig.processor.sampleLoaded.load()) << c.what;
        EXPECT_EQ (rig.processor.loadedSampleName, "kept") << c.what;
        EXPECT_EQ (rig.processor.sampleLUTActive.load(), activeBefore) << c.what;
        EXPECT_EQ (activeSample (rig.processor), tableBefore) << c.what;
    }

    // Nothing loaded before: a refused file leaves it absent.
    Rig fresh;
    // Relies on the first row of the cases above having written this file; without it this would
    // only test a missing path.
    drop (fresh, fx.dir.getChildFile ("short.wav"));
    EXPECT_FALSE (fresh.processor.sampleLoaded.load());
    EXPECT_FLOAT_EQ (testutils::getParam (fresh.processor, "algorithm"), 0.0f);
}

TEST (WaveshapeDrop, DragOverShowsAndLeavingClearsTheHighlight)
{
    Rig rig;
    // Interest is granted whatever the names are, even for an empty list, so refusal happens at
    // the drop and not during the drag.
    EXPECT_TRUE (rig.view->isInterestedInFileDrag ({ "/any/thing.pdf" }));
    EXPECT_TRUE (rig.view->isInterestedInFileDrag ({}));
    rig.view->fileDragEnter ({ "/x.wav" }, 1, 1);
    EXPECT_TRUE (rig.access().fileDragOver());
    rig.view->fileDragExit ({ "/x.wav" });
    EXPECT_FALSE (rig.access().fileDragOver());
}

TEST (WaveshapeReduction, CleansNormalisesAndCentres)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    // Non-finite samples count as 0.
    auto clean = scaled (ramp (4096), 0.25f);
    auto dirty = clean;
    // With 4096 samples each entry averages four, so these positions fall in entries 2, 500 and
    // 1023: near the start, near the middle and in the last entry.
    for (size_t i : { 10u, 2000u, 4095u })
    {
        clean[i] = 0.0f;
        dirty[i] = i == 2000u ? inf : nan;
    }
    Table a, b;
    ASSERT_TRUE (reduce ({ clean }, a));
    ASSERT_TRUE (reduce ({ dirty }, b));
    EXPECT_EQ (std::vector<float> (std::begin (a), std::end (a)), std::vector<float> (std::begin (b), std::end (b)));

    // Huge values are clamped to +-1e6 per sample before mixing: one huge sample against a ramp.
    auto huge = ramp (4096);
    auto limited = huge;
    huge[100] = 3.0e38f;
    limited[100] = 1.0e6f;
    huge[3000] = -3.0e38f;
    limited[3000] = -1.0e6f;
    ASSERT_TRUE (reduce ({ huge, ramp (4096) }, a));
    ASSERT_TRUE (reduce ({ limited, ramp (4096) }, b));
    EXPECT_EQ (std::vector<float> (std::begin (a), std::end (a)), std::vector<float> (std::begin (b), std::end (b)));
    for (float v : a)
        ASSERT_TRUE (std::isfinite (v) && std::abs (v) <= 1.0f);

    // A constant gives a flat table at zero; a one-sided ramp is centred and renormalised.
    ASSERT_TRUE (reduce ({ std::vector<float> (4096, 0.3f) }, a));
    for (float v : a)
        ASSERT_NEAR (v, 0.0f, 1.0e-6f);
    // Runs from 0 to 0.5, so entry 512 is about 0.25. Subtracting it leaves roughly -0.25 to 0.25,
    // which must then be scaled up to a peak of 1.
    ASSERT_TRUE (reduce ({ ramp (4096, 0.0f, 0.5f) }, a));
    EXPECT_EQ (a[512], 0.0f);
    float peak = 0.0f;
    for (float v : a)
        peak = std::max (peak, std::abs (v));
    EXPECT_NEAR (peak, 1.0f, 1.0e-6f);

    // Box averaging: with 2048 samples each entry is the mean of two.
    std::vector<float> pairs (2048);
    for (int i = 0; i < 2048; ++i)
        pairs[(size_t) i] = (i / 2) % 2 == 0 ? 1.0f : -1.0f;
    pairs[0] = 0.0f; // entry 0 becomes 0.5
    // Entry 512 would otherwise be 1. Centring would then move entry 1 to -2 and entry 2 to 0, and
    // rescaling would hide the plain averages checked below.
    pairs[1024] = pairs[1025] = 0.0f; // entry 512 already 0: no centring
    ASSERT_TRUE (reduce ({ pairs }, a));
    EXPECT_FLOAT_EQ (a[0], 0.5f);
    EXPECT_FLOAT_EQ (a[1], -1.0f);
    EXPECT_FLOAT_EQ (a[2], 1.0f);

    // Silence, below the threshold or too short: refused.
    EXPECT_FALSE (reduce ({ std::vector<float> (4096, 0.0f) }, a));
    // Not exactly zero, so this fails if the level check only looks for zeros. The NaN case after
    // it is refused because its samples all count as 0.
    EXPECT_FALSE (reduce ({ std::vector<float> (4096, 9.0e-7f) }, a));
    EXPECT_FALSE (reduce ({ std::vector<float> (4096, nan) }, a));
    EXPECT_FALSE (reduce ({ ramp (1023) }, a));
}
