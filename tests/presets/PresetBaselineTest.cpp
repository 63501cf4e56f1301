/*
 * Checks how a processor's state is written down as a baseline and later judged changed or
 * unchanged. A baseline is JSON text holding normalised parameter values and a text fingerprint of
 * the user curve; the tests create it from a processor, alter the processor or the text, and
 * compare the two again. Most comparisons go through one helper that parses the text first, so
 * text that gives no usable object ends as "no difference" and not as a failure.
 */
#include "presets/PresetBaseline.h"
#include "support/TestUtils.h"

#include <gtest/gtest.h>

using testutils::setParam;

namespace
{
bool differs (RURoruduzAudioProcessor& processor, const juce::String& json)
{
    return PresetBaseline::differsFromBaseline (processor, PresetBaseline::parseBaseline (json));
}
} // namespace

// Points come first as "x,y;" pairs, then the curvatures, each followed by a comma. Three points
// have two segments, so two curvatures are written: 0.5 and 0 become "0.500000,0.000000,".
TEST (PresetBaseline, FingerprintWritesSixDecimalsPerNumber)
{
    RURoruduzAudioProcessor processor;
    processor.userNumPoints = 3;
    const float xs[] { -1.0f, 0.0f, 1.0f }, ys[] { -1.0f, 0.25f, 1.0f }, cs[] { 0.5f, 0.0f };
    std::copy (std::begin (xs), std::end (xs), processor.userX);
    std::copy (std::begin (ys), std::end (ys), processor.userY);
    std::copy (std::begin (cs), std::end (cs), processor.userCurvature);

    EXPECT_EQ (PresetBaseline::curveFingerprint (processor),
               "-1.000000,-1.000000;0.000000,0.250000;1.000000,1.000000;0.500000,0.000000,");

    // The arrays still hold the old points here, so the count alone decides what is written.
    processor.userNumPoints = 0;
    EXPECT_EQ (PresetBaseline::curveFingerprint (processor), "");
}

TEST (PresetBaseline, JsonNamesEveryParameterButTheMeterSpeed)
{
    RURoruduzAudioProcessor processor;
    setParam (processor, "drive", 12.0f);
    const auto json = PresetBaseline::createBaselineJson (processor);

    EXPECT_FALSE (json.containsChar ('\n'));
    const auto parsed = juce::JSON::parse (json);
    auto* object = parsed.getDynamicObject();
    ASSERT_NE (object, nullptr);

    const auto& properties = object->getProperties();
    ASSERT_EQ (properties.size(), 67);
    // index moves only past parameters that are compared, so the JSON must keep the processor's
    // parameter order. With 67 entries, parameters fill 0 to 65 and the fingerprint sits at 66.
    int index = 0;
    for (auto* p : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
        if (ranged->paramID == "meterballistics")
            continue;
        EXPECT_EQ (properties.getName (index).toString(), ranged->paramID);
        EXPECT_NEAR ((double) properties.getValueAt (index), (double) ranged->getValue(), 1.0e-12) << ranged->paramID;
        ++index;
    }
    EXPECT_EQ (properties.getName (66).toString(), "curveFingerprint");
    EXPECT_EQ (properties.getValueAt (66).toString(), PresetBaseline::curveFingerprint (processor));
    EXPECT_FALSE (differs (processor, json));
}

// The baseline is taken once from the untouched processor. Every case must therefore undo its
// change completely, or the following cases would start from a state that already differs.
TEST (PresetBaseline, ChangesThatMarkAndChangesThatDoNot)
{
    RURoruduzAudioProcessor processor;
    const auto json = PresetBaseline::createBaselineJson (processor);
    auto* drive = processor.apvts.getParameter ("wetdry");
    // Despite the variable's name this is the wetdry parameter. It starts at 1, so taking 0.000009
    // off stays inside the normalised range.
    const float start = drive->getValue();

    struct Case
    {
        const char* what;
        std::function<void()> change, revert;
        bool marks;
    };
    // A shift of 1e-7 is below the six decimals of the fingerprint, while 1e-3 shows in it. The
    // last revert restores only the count and leaves userX[5] at 1, which relies on points beyond
    // the count being left out.
    const Case cases[] {
        { "drive step", [&] { setParam (processor, "drive", 0.1f); }, [&] { setParam (processor, "drive", 0.0f); }, true },
        { "meter speed", [&] { setParam (processor, "meterballistics", 1.0f); }, [&] { setParam (processor, "meterballistics", 0.0f); }, false },
        { "below 1e-5 normalised", [&] { drive->setValueNotifyingHost (start - 0.000009f); }, [&] { drive->setValueNotifyingHost (start); }, false },
        { "curve point by 1e-3", [&] { processor.userY[2] += 0.001f; }, [&] { processor.userY[2] -= 0.001f; }, true },
        { "curve point by 1e-7", [&] { processor.userY[2] += 1.0e-7f; }, [&] { processor.userY[2] -= 1.0e-7f; }, false },
        { "a point added", [&] { processor.userNumPoints = 6; processor.userX[5] = 1.0f; }, [&] { processor.userNumPoints = 5; }, true },
    };

    for (auto& c : cases)
    {
        c.change();
        EXPECT_EQ (differs (processor, json), c.marks) << c.what;
        c.revert();
        EXPECT_FALSE (differs (processor, json)) << c.what;
    }
}

// Only entries present in the text are compared, so one key is enough for a case and parameters
// without an entry cannot mark a difference.
TEST (PresetBaseline, EntriesAreComparedByTheirNumericValue)
{
    RURoruduzAudioProcessor processor; // drive 0, wetdry 1
    const std::pair<const char*, bool> cases[] {
        { R"({"drive": null})", false },            // null is 0
        { R"({"wetdry": null})", true },
        { R"({"drive": "0"})", false },
        { R"({"drive": 0.5})", true },
        { R"({"nosuchparameter": 0.5})", false },   // ignored
        { R"({})", false },                          // nothing compared
        { R"({"curveFingerprint": "other"})", true },
        { R"({"drive": 0.5, "curveFingerprint": 1})", true },
        { R"([1, 2])", false },                      // not an object
        { R"("text")", false },
        { R"({"drive": )", false },                  // invalid
        { "", false },
    };

    for (auto& [json, marks] : cases)
        EXPECT_EQ (differs (processor, json), marks) << json;
}

TEST (PresetBaseline, HostileTextIsRefusedUnparsed)
{
    RURoruduzAudioProcessor processor;
    // With drive at 10, the readable text at the end, which says drive 0, must differ.
    setParam (processor, "drive", 10.0f);

    const auto deepArrays = juce::String::repeatedString ("[", 40000);
    const auto deepObject = "{\"drive\":" + juce::String::repeatedString ("{\"a\":", 40000) + "1";
    // Dropping the closing brace lets another property be appended, so this remains well-formed,
    // shallow JSON. Its length of over 70000 characters is what sets it apart.
    const auto realButPadded = PresetBaseline::createBaselineJson (processor).dropLastCharacters (1)
                             + ",\"pad\":\"" + juce::String::repeatedString ("x", 70000) + "\"}";
    const auto bracketsInAString = R"(  {"drive": 0, "note": "[[[[[[[[[[[[[[[[[[[[[[[[[[[["})";

    for (auto& json : { deepArrays, deepObject, realButPadded })
    {
        // A refused text gives a void value, and comparing against that reports no difference.
        EXPECT_TRUE (PresetBaseline::parseBaseline (json).isVoid()) << json.substring (0, 40);
        EXPECT_FALSE (differs (processor, json));
    }

    // Brackets inside strings do not count, and leading white space is allowed.
    EXPECT_TRUE (PresetBaseline::parseBaseline (bracketsInAString).isObject());
    EXPECT_TRUE (differs (processor, bracketsInAString));
}
