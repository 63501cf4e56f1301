#include "engine/StateFixtures.h"

#include <gtest/gtest.h>

using namespace statefixtures;

namespace
{
// What a restore decides: the saved form plus the arrays and active halves behind it. Restoring
// the same blob always yields the same value, whatever the processor held before.
std::string logicalState (RURoruduzAudioProcessor& p)
{
    const auto blob = save (p);
    std::string s (static_cast<const char*> (blob.getData()), blob.getSize());

    const juce::ScopedLock sl (p.curveLock);
    const auto append = [&s] (const std::vector<juce::uint32>& bits)
    { s.append (reinterpret_cast<const char*> (bits.data()), bits.size() * sizeof (juce::uint32)); };

    s += std::to_string (p.userNumPoints) + (p.sampleLoaded.load() ? "S" : "-") + p.loadedSampleName.toStdString();
    append (bitsOf (p.userX, RURoruduzAudioProcessor::kMaxUserPoints));
    append (bitsOf (p.userY, RURoruduzAudioProcessor::kMaxUserPoints));
    append (bitsOf (p.userCurvature, RURoruduzAudioProcessor::kMaxUserPoints - 1));
    append (bitsOf (p.userLUT[p.userLUTActive.load()], RURoruduzAudioProcessor::kLutSize));
    if (p.sampleLoaded.load())
        append (bitsOf (p.sampleLUT[p.sampleLUTActive.load()], RURoruduzAudioProcessor::kLutSize));
    return s;
}

juce::MemoryBlock withLengthFixed (juce::MemoryBlock blob)
{
    if (blob.getSize() >= 9)
    {
        const auto length = juce::ByteOrder::swapIfBigEndian ((juce::uint32) blob.getSize() - 9);
        std::memcpy (juce::addBytesToPointer (blob.getData(), 4), &length, 4);
    }
    return blob;
}

std::vector<juce::MemoryBlock> mutantsOf (const juce::MemoryBlock& base, const juce::MemoryBlock& other)
{
    std::vector<juce::MemoryBlock> mutants;
    juce::Random random (20261221);
    const auto size = (int) base.getSize();
    const auto* bytes = static_cast<const char*> (base.getData());

    // Truncations: every length near either end, and a spread in between.
    for (int length = 0; length < size; length += (length < 64 || length > size - 64) ? 1 : 23)
    {
        juce::MemoryBlock cut (bytes, (size_t) length);
        mutants.push_back (cut);
        mutants.push_back (withLengthFixed (cut));
    }

    // Byte flips, often to characters that mean something to XML.
    const char meaningful[] = "<>/\"'=&;#!?-. \0\xff\xc3" "0123456789eE+xX";
    for (int i = 0; i < 1600; ++i)
    {
        auto flipped = base;
        auto* data = static_cast<char*> (flipped.getData());
        for (int flips = 1 + random.nextInt (3); --flips >= 0;)
        {
            const int pos = random.nextInt (size);
            data[pos] = random.nextBool() ? meaningful[random.nextInt ((int) sizeof (meaningful) - 1)]
                                          : (char) (data[pos] ^ (1 + random.nextInt (255)));
        }
        mutants.push_back (flipped);
    }

    // Splices of this blob with itself and with another real one.
    const auto* otherBytes = static_cast<const char*> (other.getData());
    for (int i = 0; i < 800; ++i)
    {
        const bool fromOther = random.nextBool();
        const auto* source = fromOther ? otherBytes : bytes;
        const int sourceSize = fromOther ? (int) other.getSize() : size;
        const int cutAt = random.nextInt (size);
        const int resumeAt = random.nextInt (sourceSize);

        juce::MemoryBlock spliced (bytes, (size_t) cutAt);
        spliced.append (source + resumeAt, (size_t) (sourceSize - resumeAt));
        mutants.push_back (random.nextBool() ? withLengthFixed (spliced) : spliced);
    }

    return mutants;
}
} // namespace

TEST (StateMutation, DamagedBlobsAreRefusedOrReplaceTheStateWhole)
{
    RURoruduzAudioProcessor source;
    makeDistinct (source);
    const auto base = save (source);

    RURoruduzAudioProcessor otherSource;
    makeOtherExtras (otherSource);
    testutils::setParam (otherSource, "drive", 30.0f);
    const auto other = save (otherSource);

    // Two processors with equal parameters but different curves, samples and properties: an
    // accepted blob must leave both in one state, a refused one must leave each as it was.
    RURoruduzAudioProcessor p0, p1;
    makeDistinct (p0);
    makeDistinct (p1);
    makeOtherExtras (p1);
    const auto start0 = save (p0);
    const auto start1 = save (p1);
    restore (p0, start0);
    restore (p1, start1);
    const auto state0 = logicalState (p0);
    const auto state1 = logicalState (p1);
    ASSERT_NE (state0, state1);

    int refused = 0, replaced = 0;
    const auto mutants = mutantsOf (base, other);
    for (size_t i = 0; i < mutants.size(); ++i)
    {
        const auto& mutant = mutants[i];
        restore (p0, mutant);
        restore (p1, mutant);

        const auto after0 = logicalState (p0);
        const auto after1 = logicalState (p1);

        if (after0 == state0 && after1 == state1)
        {
            ++refused;
            continue;
        }

        if (after0 == after1)
            ++replaced;
        else
            ADD_FAILURE() << "mutant " << i << " left a partial state (" << mutant.getSize() << " bytes)";

        restore (p0, start0);
        restore (p1, start1);
    }

    std::cout << mutants.size() << " mutants: " << refused << " refused, " << replaced << " replaced\n";

    // Both outcomes occur, so the check above is not vacuous.
    EXPECT_GT (refused, 500);
    EXPECT_GT (replaced, 200);
    EXPECT_GT (mutants.size(), 2500u);
}
