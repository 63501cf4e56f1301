/*
 * Records the processor's parameters and user curve as JSON, and later tells whether the live
 * values have moved away from that record. createBaselineJson writes the text, parseBaseline
 * checks its size and nesting before the JSON parser sees it, and differsFromBaseline holds the
 * parsed result against the processor. Parameters are compared as numbers with a small tolerance
 * but the curve as exact text, so a change to the format in curveFingerprint makes stored curves
 * count as different.
 */
#include "presets/PresetBaseline.h"

#include "engine/PluginProcessor.h"

namespace PresetBaseline
{
namespace
{
const juce::Identifier kFingerprintKey { "curveFingerprint" };
const juce::String kUncomparedParameter { "meterballistics" };

// A real baseline is 2 to 4 KB and nests one level.
constexpr int kMaxBaselineLength = 65536;
constexpr int kMaxBaselineDepth = 8;

juce::String sixDecimals (float value)
{
    return juce::String ((double) value, 6);
}

bool hasBaselineShape (const juce::String& json)
{
    if (json.length() > kMaxBaselineLength)
        return false;

    auto text = json.getCharPointer();

    while (text.isWhitespace())
        ++text;

    if (*text != '{')
        return false;

    // Brackets inside strings do not count towards the depth. Eight open brackets pass, the ninth
    // ends the scan with false.
    int depth = 0;
    bool inString = false;

    for (; ! text.isEmpty(); ++text)
    {
        const auto c = *text;

        if (inString)
        {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string. The check for the end keeps the loop's own step from running past the
            // terminator when the text stops at a backslash.
            if (c == '\\')
            {
                ++text;
                if (text.isEmpty())
                    break;
            }
            else if (c == '"')
            {
                inString = false;
            }
        }
        else if (c == '"')
        {
            inString = true;
        }
        else if (c == '{' || c == '[')
        {
            if (++depth > kMaxBaselineDepth)
                return false;
        }
        else if (c == '}' || c == ']')
        {
            --depth;
        }
    }

    return true;
}
} // namespace

juce::String curveFingerprint (RURoruduzAudioProcessor& processor)
{
    const juce::ScopedLock lock (processor.curveLock);

    const int numPoints = juce::jmin (processor.userNumPoints, RURoruduzAudioProcessor::kMaxUserPoints);
    juce::String text;

    for (int i = 0; i < numPoints; ++i)
        text << sixDecimals (processor.userX[i]) << "," << sixDecimals (processor.userY[i]) << ";";

    // A curvature belongs to the segment between two points, so three points give two values and
    // one point gives none.
    for (int j = 0; j < numPoints - 1; ++j)
        text << sixDecimals (processor.userCurvature[j]) << ",";

    return text;
}

juce::String createBaselineJson (RURoruduzAudioProcessor& processor)
{
    auto* object = new juce::DynamicObject();
    // The var shares ownership of the object and frees it on return, while the raw pointer stays
    // usable for filling it.
    const juce::var baseline (object);

    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            if (ranged->paramID != kUncomparedParameter)
                object->setProperty (ranged->paramID, (double) ranged->getValue());

    object->setProperty (kFingerprintKey, curveFingerprint (processor));
    return juce::JSON::toString (baseline, true);
}

juce::var parseBaseline (const juce::String& json)
{
    if (! hasBaselineShape (json))
        return {};

    return juce::JSON::parse (json);
}

bool differsFromBaseline (RURoruduzAudioProcessor& processor, const juce::var& baseline)
{
    auto* object = baseline.getDynamicObject();

    if (object == nullptr)
        return false;

    for (auto* p : processor.getParameters())
    {
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
        {
            const juce::Identifier id (ranged->paramID);

            // An absent parameter counts as unchanged. This is also how the uncompared parameter
            // is passed over, since createBaselineJson leaves it out.
            if (! object->hasProperty (id))
                continue;

            // A null or non-numeric entry converts as the framework's var does: null is 0.
            const auto stored = (float) (double) object->getProperty (id);

            // Absorbs rounding on the way through text: 0.500005 against 0.5 is equal, 0.50002 is
            // not.
            if (std::abs (ranged->getValue() - stored) > 0.00001f)
                return true;
        }
    }

    if (object->hasProperty (kFingerprintKey))
        return object->getProperty (kFingerprintKey).toString() != curveFingerprint (processor);

    return false;
}
} // namespace PresetBaseline
