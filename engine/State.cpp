#include "engine/PluginProcessor.h"
#include "engine/SafeXml.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace
{
constexpr int kMaxStateBytes = 262144;
const juce::Identifier kExtraType { "v8_extra" };
const juce::Identifier kValueId { "value" };
const juce::Identifier kIdId { "id" };

constexpr int kSampleBytes = RURoruduzAudioProcessor::kLutSize * (int) sizeof (float);
// The framework's base64 form spends one character per six bits.
constexpr int kSampleBase64Chars = (kSampleBytes * 8 + 5) / 6;

bool isBase64Char (char c) noexcept
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '+';
}

juce::Identifier indexedId (const char* prefix, int index)
{
    return juce::Identifier (prefix + juce::String (index));
}

bool isFiniteAsFloat (const juce::var& value)
{
    return std::isfinite (static_cast<float> (static_cast<double> (value)));
}

// Like the C library's atoi (leading whitespace, optional sign, leading digits, 0 without any),
// but saturating where atoi's overflow is undefined.
long long leadingInteger (const juce::String& text)
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;

    constexpr long long limit = std::numeric_limits<int>::max();
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = std::min (value * 10 + (*p - '0'), limit + 1);

    return negative ? -value : value;
}

// Only the exact form the program writes is decoded: "4096." and the 5,462 characters of 4,096
// bytes. The framework's decoder allocates whatever size the text claims before it decodes.
bool decodeSampleTable (const juce::String& text, float (&table)[RURoruduzAudioProcessor::kLutSize])
{
    const juce::String prefix = juce::String (kSampleBytes) + ".";
    const std::string_view bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
    if (bytes.size() != (size_t) (prefix.length() + kSampleBase64Chars) || ! text.startsWith (prefix)
        || ! std::all_of (bytes.begin() + prefix.length(), bytes.end(), isBase64Char))
        return false;

    juce::MemoryBlock block;
    if (! block.fromBase64Encoding (text) || block.getSize() != (size_t) kSampleBytes)
        return false;

    for (int j = 0; j < RURoruduzAudioProcessor::kLutSize; ++j)
    {
        const auto bits = juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (block.getData(), j * 4));
        std::memcpy (&table[j], &bits, sizeof (float));
    }
    return true;
}

juce::String encodeSampleTable (const std::atomic<float> (&half)[RURoruduzAudioProcessor::kLutSize])
{
    juce::MemoryBlock block ((size_t) kSampleBytes);
    for (int j = 0; j < RURoruduzAudioProcessor::kLutSize; ++j)
    {
        const float value = half[j].load (std::memory_order_relaxed);
        juce::uint32 bits;
        std::memcpy (&bits, &value, sizeof (bits));
        bits = juce::ByteOrder::swapIfBigEndian (bits);
        std::memcpy (juce::addBytesToPointer (block.getData(), j * 4), &bits, sizeof (bits));
    }
    return block.toBase64Encoding();
}

void removeExtraChildren (juce::ValueTree& tree)
{
    for (int i = tree.getNumChildren(); --i >= 0;)
        if (tree.getChild (i).hasType (kExtraType))
            tree.removeChild (i, nullptr);
}
} // namespace

void RURoruduzAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // The tree's lock is taken and released here, before curveLock.
    auto state = apvts.copyState();

    // A stale extra child would be written ahead of the fresh one and read first next time.
    removeExtraChildren (state);

    juce::ValueTree extra (kExtraType);
    {
        const juce::ScopedLock sl (curveLock);
        const int n = juce::jlimit (2, kMaxUserPoints, userNumPoints);

        extra.setProperty ("userCount", n, nullptr);
        for (int i = 0; i < n; ++i)
            extra.setProperty (indexedId ("ux", i), (double) userX[i], nullptr);
        for (int i = 0; i < n; ++i)
            extra.setProperty (indexedId ("uy", i), (double) userY[i], nullptr);
        for (int i = 0; i < n - 1; ++i)
            extra.setProperty (indexedId ("uc", i), (double) userCurvature[i], nullptr);

        if (sampleLoaded.load (std::memory_order_acquire))
        {
            extra.setProperty ("sampleLutB64", encodeSampleTable (sampleLUT[sampleLUTActive.load (std::memory_order_acquire)]), nullptr);
            extra.setProperty ("sampleName", loadedSampleName, nullptr);
        }
    }

    state.appendChild (extra, nullptr);

    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

namespace
{
// The one restore behind setStateInformation and loadPresetFromFile; false when the blob was
// refused, in which case nothing changed.
bool restoreState (RURoruduzAudioProcessor& processor, const void* data, int sizeInBytes)
{
    auto& apvts = processor.apvts;
    auto& userX = processor.userX;
    auto& userY = processor.userY;
    auto& userCurvature = processor.userCurvature;
    constexpr int kMaxUserPoints = RURoruduzAudioProcessor::kMaxUserPoints;

    const juce::ScopedLock sl (processor.curveLock);

    // Every check comes before the first change, so a refused blob leaves everything as it was.
    if (data == nullptr || sizeInBytes < 1 || sizeInBytes > kMaxStateBytes)
        return false;

    auto xml = safexml::parseXmlFromBinary (data, (size_t) sizeInBytes);
    const auto stateType = apvts.state.getType();
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateType.toString()))
        return false;

    // Any spelling of the root is read; later saves write the tree's own.
    xml->setTagName (stateType);
    auto tree = juce::ValueTree::fromXml (*xml);
    if (! tree.isValid())
        return false;

    for (const auto& child : tree)
        if (child.hasProperty (kValueId) && ! isFiniteAsFloat (child[kValueId]))
            return false;

    processor.clearSampleLUT();
    static constexpr float defaultPoints[] { -1.0f, -0.5f, 0.0f, 0.5f, 1.0f };
    processor.userNumPoints = 5;
    for (int i = 0; i < kMaxUserPoints; ++i)
    {
        userX[i] = i < 5 ? defaultPoints[i] : 0.0f;
        userY[i] = userX[i];
    }
    std::fill (std::begin (userCurvature), std::end (userCurvature), 0.0f);

    if (const auto extra = tree.getChildWithName (kExtraType); extra.isValid())
    {
        const juce::ScopedLock inner (processor.curveLock);

        const int n = juce::jlimit (2, kMaxUserPoints, static_cast<int> (extra.getProperty ("userCount", 5)));
        processor.userNumPoints = n;

        const auto readFloat = [&extra] (const char* prefix, int i, float& target)
        {
            const auto id = indexedId (prefix, i);
            if (extra.hasProperty (id))
                target = static_cast<float> (static_cast<double> (extra[id]));
        };

        for (int i = 0; i < n; ++i)
            readFloat ("ux", i, userX[i]);
        for (int i = 0; i < n; ++i)
            readFloat ("uy", i, userY[i]);
        for (int i = 0; i < n - 1; ++i)
            readFloat ("uc", i, userCurvature[i]);

        processor.rebuildUserLUT();

        float table[RURoruduzAudioProcessor::kLutSize];
        if (decodeSampleTable (extra["sampleLutB64"].toString(), table))
            processor.writeSampleLUT (table, extra["sampleName"].toString());
    }

    // Only the first extra child is read; none stays behind to be saved again.
    removeExtraChildren (tree);

    // A state saved before these parameters existed sets them to their defaults.
    for (const auto* id : { "autoeq", "autoeqmode", "autoeqamount", "autoeqsharpness" })
    {
        if (tree.getChildWithProperty (kIdId, juce::String (id)).isValid())
            continue;

        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (apvts.getParameter (id));
        if (parameter == nullptr)
            continue;

        juce::ValueTree param ("PARAM");
        param.setProperty (kIdId, juce::String (id), nullptr);
        param.setProperty (kValueId, (double) parameter->convertFrom0to1 (parameter->getDefaultValue()), nullptr);
        tree.appendChild (param, nullptr);
    }

    processor.rebuildUserLUT();
    apvts.replaceState (tree);
    return true;
}
} // namespace

void RURoruduzAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    restoreState (*this, data, sizeInBytes);
}

bool RURoruduzAudioProcessor::loadPresetFromFile (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return false;

    const auto size = file.getSize();
    if (size < 1 || size > kMaxStateBytes)
        return false;

    // Parsed from memory, never from the file itself, so no reference inside can reach other files.
    const auto root = safexml::parseXmlFile (file, kMaxStateBytes);
    if (root == nullptr)
        return false;

    const juce::XmlElement* candidate = nullptr;

    if (root->getTagName().equalsIgnoreCase ("DravexPreset"))
    {
        // The first attribute of exactly this name decides.
        if (root->hasAttribute ("formatVersion") && leadingInteger (root->getStringAttribute ("formatVersion")) > 1)
            return false;

        candidate = root->getFirstChildElement();
    }
    else if (root->getTagName().equalsIgnoreCase ("Parameters"))
    {
        candidate = root.get();
    }
    else
    {
        return false;
    }

    if (candidate == nullptr || ! candidate->getTagName().equalsIgnoreCase ("Parameters"))
        return false;

    juce::MemoryBlock blob;
    copyXmlToBinary (*candidate, blob);
    return restoreState (*this, blob.getData(), (int) blob.getSize());
}
