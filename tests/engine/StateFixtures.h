/*
 * Builds processor states, moves them in and out as binary blobs and records them for comparison.
 * makeDistinct() fills a processor through setCurve() and writeRawSample(), save() turns it into a
 * blob and restore() loads one, while wrap() and wrapBytes() make blobs from hand-written text.
 * snapshot() copies the saved form and the raw arrays into a Snapshot, whose operator== shows
 * whether a later call changed any of it. The curve and sample fields are touched here with the
 * processor's curveLock held.
 */
#pragma once

// Fixtures shared by the state tests: distinct processor states, the framework's binary wrapper
// around arbitrary text, and a snapshot of everything a restore may change.
#include "support/TestUtils.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace statefixtures
{
inline juce::MemoryBlock save (RURoruduzAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

inline void restore (RURoruduzAudioProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), (int) block.getSize());
}

// "VC2!", the text length, the bytes as they stand and a terminating zero, whatever the bytes are.
inline juce::MemoryBlock wrapBytes (const std::string& bytes)
{
    // writeInt() stores the low byte first, so the constant comes out as 0x56, 0x43, 0x32, 0x21,
    // the four header characters in order.
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    // The length leaves out the terminating zero: 8 bytes of text make a blob of 4 + 4 + 8 + 1 =
    // 17.
    out.writeInt ((int) bytes.size());
    out.write (bytes.data(), bytes.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

inline juce::MemoryBlock wrap (const juce::String& xmlText)
{
    return wrapBytes (xmlText.toStdString());
}

inline std::string textOf (const juce::MemoryBlock& blob)
{
    // Skips the 8 header bytes and drops the final zero, so 17 bytes give 8 characters. The size
    // test also keeps the unsigned subtraction from wrapping on a short blob.
    return blob.getSize() > 9 ? std::string (static_cast<const char*> (blob.getData()) + 8, blob.getSize() - 9) : std::string();
}

inline void setCurve (RURoruduzAudioProcessor& p, std::vector<float> x, std::vector<float> y, std::vector<float> c)
{
    // Held until the table is rebuilt, so no other holder of the lock sees points from two curves
    // or a table that does not match them.
    const juce::ScopedLock sl (p.curveLock);
    p.userNumPoints = (int) x.size();
    std::copy (x.begin(), x.end(), p.userX);
    std::copy (y.begin(), y.end(), p.userY);
    // One curvature per segment, so c is one shorter than x and y. Array entries past the new
    // points keep their old values.
    std::copy (c.begin(), c.end(), p.userCurvature);
    p.rebuildUserLUT();
}

// Writes the table as it stands (no clamping), following the publication protocol, so a restore
// can be shown to sanitise what a saved state carries.
inline void writeRawSample (RURoruduzAudioProcessor& p, const std::vector<float>& table, const juce::String& name)
{
    const juce::ScopedLock sl (p.curveLock);
    // The half not in use is filled first and made active afterwards, so the active index never
    // points at a partly written table.
    const int idle = 1 - p.sampleLUTActive.load();
    for (int j = 0; j < RURoruduzAudioProcessor::kLutSize; ++j)
        p.sampleLUT[idle][j].store (table[(size_t) j]);
    p.sampleLUTActive.store (idle);
    p.loadedSampleName = name;
    p.sampleLoaded.store (true);
}

inline std::vector<float> rampWithOutliers()
{
    std::vector<float> table ((size_t) RURoruduzAudioProcessor::kLutSize);
    for (size_t j = 0; j < table.size(); ++j)
        table[j] = std::sin ((float) j * 0.01f) * 0.9f;
    // The sine stays within 0.9, so these two entries are the ones a restore has to change: 3.0 is
    // out of range and the other is not a number.
    table[10] = 3.0f;
    table[20] = std::numeric_limits<float>::quiet_NaN();
    return table;
}

// Non-default parameters, root properties, a three-point curve with curvatures and a sample.
inline void makeDistinct (RURoruduzAudioProcessor& p)
{
    testutils::setParam (p, "drive", 12.3f);
    testutils::setParam (p, "algorithm", 11.0f);
    testutils::setParam (p, "outgain", -3.5f);
    testutils::setParam (p, "lfoshape", 2.0f);
    testutils::setParam (p, "eq3_freq", 1234.0f);
    testutils::setParam (p, "autoeqamount", 9.5f);
    testutils::setParam (p, "dcblocker", 0.0f);

    // Quotes, angle brackets and a non-ASCII letter have to survive XML escaping and UTF-8
    // encoding.
    p.apvts.state.setProperty ("presetName", testutils::utf8 ("Caf\xc3\xa9 \"loud\" <1>"), nullptr);
    p.apvts.state.setProperty ("factoryPresetIndex", -1, nullptr);
    p.apvts.state.setProperty ("uiPresetBaseline", "{\"drive\": 0.3075}", nullptr);

    setCurve (p, { -1.0f, 0.25f, 1.0f }, { -0.8f, 0.1f, 0.9f }, { 0.3f, -0.7f });
    writeRawSample (p, rampWithOutliers(), testutils::utf8 ("Kick \xe2\x9c\x93"));
}

// A second state with the same parameters but another curve, no sample and other properties.
inline void makeOtherExtras (RURoruduzAudioProcessor& p)
{
    p.apvts.state.setProperty ("presetName", "Other", nullptr);
    setCurve (p, { -1.0f, -0.2f, 0.4f, 1.0f }, { 1.0f, -1.0f, 0.5f, -0.25f }, { -0.5f, 0.25f, 1.0f });
    const juce::ScopedLock sl (p.curveLock);
    // The sample table itself stays in its half; only the flag and the name say that there is no
    // sample.
    p.sampleLoaded.store (false);
    p.loadedSampleName.clear();
}

inline std::vector<juce::uint32> bitsOf (const std::atomic<float>* values, int count)
{
    std::vector<juce::uint32> bits ((size_t) count);
    for (int i = 0; i < count; ++i)
    {
        const float v = values[i].load();
        // Copying the bits makes a NaN equal to itself and tells -0 from +0, which comparing
        // floats would not.
        std::memcpy (&bits[(size_t) i], &v, sizeof (v));
    }
    return bits;
}

inline std::vector<juce::uint32> bitsOf (const float* values, int count)
{
    std::vector<juce::uint32> bits ((size_t) count);
    std::memcpy (bits.data(), values, sizeof (float) * (size_t) count);
    return bits;
}

// Everything a restore may touch, compared bit for bit.
struct Snapshot
{
    std::string blob;
    std::vector<float> parameters;
    int numPoints = 0, userActive = 0, sampleActive = 0;
    // Both halves of each table are kept, so a write to the idle half counts as a change too.
    std::vector<juce::uint32> x, y, c, user0, user1, sample0, sample1;
    bool loaded = false;
    juce::String name;

    bool operator== (const Snapshot& o) const
    {
        return blob == o.blob && parameters == o.parameters && numPoints == o.numPoints && userActive == o.userActive
               && sampleActive == o.sampleActive && x == o.x && y == o.y && c == o.c && user0 == o.user0
               && user1 == o.user1 && sample0 == o.sample0 && sample1 == o.sample1 && loaded == o.loaded && name == o.name;
    }
};

inline Snapshot snapshot (RURoruduzAudioProcessor& p)
{
    Snapshot s;
    const auto block = save (p);
    s.blob.assign (static_cast<const char*> (block.getData()), block.getSize());
    for (auto* param : p.getParameters())
        s.parameters.push_back (param->getValue());

    const juce::ScopedLock sl (p.curveLock);
    constexpr int n = RURoruduzAudioProcessor::kMaxUserPoints;
    constexpr int size = RURoruduzAudioProcessor::kLutSize;
    s.numPoints = p.userNumPoints;
    // The whole arrays are copied, including entries past userNumPoints, so stray writes there are
    // noticed.
    s.x = bitsOf (p.userX, n);
    s.y = bitsOf (p.userY, n);
    s.c = bitsOf (p.userCurvature, n - 1);
    s.userActive = p.userLUTActive.load();
    s.sampleActive = p.sampleLUTActive.load();
    s.user0 = bitsOf (p.userLUT[0], size);
    s.user1 = bitsOf (p.userLUT[1], size);
    s.sample0 = bitsOf (p.sampleLUT[0], size);
    s.sample1 = bitsOf (p.sampleLUT[1], size);
    s.loaded = p.sampleLoaded.load();
    s.name = p.loadedSampleName;
    return s;
}
} // namespace statefixtures
