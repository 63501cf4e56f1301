/*
 * Tests how a processor's state is saved and restored, from binary blobs and from preset files.
 * Small helpers build XML text piece by piece, wrap() or presetFile() puts it into its container,
 * and the tests hand it to restore() or loadPresetFromFile(). Accepted input is checked field by
 * field. For refused input, a snapshot() taken before the call must equal one taken after it,
 * which is why processors are first filled by makeDistinct(): leftovers and resets both differ
 * from its values. Inputs that claim huge sizes run under a ScopedAllocationCeiling.
 */
#include "engine/StateFixtures.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

using namespace statefixtures;

namespace
{
#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro, Clang through __has_feature.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test is nested because a preprocessor without __has_feature could not parse the call, even
// next to a defined() check on the same line.
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Caps the address space a little above what the process already maps, so that a large
// allocation fails (and the test with it) instead of quietly succeeding. AddressSanitizer maps
// terabytes of shadow memory, so under it the cap is left out.
class ScopedAllocationCeiling
{
public:
    // Any step that fails returns early with active still false, so the limit stays as it was and
    // the test runs without a cap.
    explicit ScopedAllocationCeiling (size_t headroomBytes)
    {
        if (kAddressSanitizer || getrlimit (RLIMIT_AS, &previous) != 0)
            return;

        std::ifstream statm ("/proc/self/statm");
        // The first number in statm is the total mapped size in pages, not bytes.
        size_t pages = 0;
        if (! (statm >> pages))
            return;

        auto limit = previous;
        // Only the soft limit is lowered, as a process without privileges may raise it again up to
        // the hard one. With 50,000 pages of 4096 bytes and 256 MiB of headroom, the cap is
        // 204,800,000 + 268,435,456 = 473,235,456 bytes.
        limit.rlim_cur = (rlim_t) (pages * (size_t) sysconf (_SC_PAGESIZE) + headroomBytes);
        if (previous.rlim_cur != RLIM_INFINITY)
            limit.rlim_cur = std::min (limit.rlim_cur, previous.rlim_cur);
        // Set only if the cap took effect, so the destructor never restores a limit that was not
        // changed.
        active = setrlimit (RLIMIT_AS, &limit) == 0;
    }

    ~ScopedAllocationCeiling()
    {
        if (active)
            setrlimit (RLIMIT_AS, &previous);
    }

private:
    rlimit previous {};
    bool active = false;
};

// 256 MiB: plenty for reading a state of at most 262,144 bytes, but too little for the
// 2,000,000,000 bytes that some test inputs claim.
constexpr size_t kCeilingHeadroom = 256u << 20;

// Both strings go in unescaped, so callers pass text that is already valid inside a quoted
// attribute, or broken on purpose.
juce::String paramXml (const char* id, const char* value)
{
    return juce::String ("<PARAM id=\"") + id + "\" value=\"" + value + "\"/>";
}

// A minimal valid state: the given children inside a "Parameters" root.
juce::String stateXml (const juce::String& children, const juce::String& rootTag = "Parameters")
{
    return "<" + rootTag + ">" + children + "</" + rootTag + ">";
}

// The attributes are spliced in as written, which lets a test leave some out or break a single
// one.
juce::String extraXml (const juce::String& attributes)
{
    return "<v8_extra " + attributes + "/>";
}

// JUCE's encoding puts the byte count and a dot before the characters: 1024 floats start with
// "4096.". The tests edit that prefix and the characters after it separately.
juce::String sampleText (const std::vector<float>& table)
{
    juce::MemoryBlock block (table.data(), table.size() * sizeof (float));
    return block.toBase64Encoding();
}

// Returns the half in use as plain floats. Two processors can hold the same curve in different
// halves, so equality is checked on this and not on the raw arrays.
std::vector<float> activeHalf (const std::atomic<float> (&lut)[2][RURoruduzAudioProcessor::kLutSize], int active)
{
    std::vector<float> values;
    for (auto& v : lut[active])
        values.push_back (v.load());
    return values;
}

class TempFolder
{
public:
    // createTempFile() only picks an unused name; createDirectory() then makes a folder of it,
    // which the destructor deletes with all its contents.
    TempFolder() : folder (juce::File::createTempFile ("grivelle-state")) { folder.createDirectory(); }
    ~TempFolder() { folder.deleteRecursively(); }

    juce::File write (const juce::String& name, const std::string& bytes) const
    {
        auto f = folder.getChildFile (name);
        // Replaces the content of an existing file, so a loop can reuse one name for each case.
        f.replaceWithData (bytes.data(), bytes.size());
        return f;
    }

    juce::File folder;
};

// The attributes follow the tag name directly, so a non-empty string has to begin with a space.
std::string presetFile (const juce::String& rootAttributes, const juce::String& state)
{
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravexPreset" + rootAttributes + ">\n  " + state + "\n</DravexPreset>\n")
        .toStdString();
}
} // namespace

TEST (State, RoundTripIntoAFreshProcessorAndSavedAgainByteForByte)
{
    RURoruduzAudioProcessor a;
    makeDistinct (a);
    const auto blobA = save (a);

    RURoruduzAudioProcessor b;
    restore (b, blobA);

    // Compares the normalised values exactly, so the saved text must carry enough digits to give
    // back the same float.
    for (int i = 0; i < a.getParameters().size(); ++i)
        EXPECT_EQ (b.getParameters()[i]->getValue(), a.getParameters()[i]->getValue()) << i;
    EXPECT_EQ (testutils::getParam (b, "drive"), 12.3f);
    EXPECT_EQ (testutils::getParam (b, "algorithm"), 11.0f);

    for (const char* property : { "presetName", "factoryPresetIndex", "uiPresetBaseline" })
        EXPECT_EQ (b.apvts.state[property].toString(), a.apvts.state[property].toString()) << property;

    // Stops the test if the count is wrong, since the checks below rely on three points and two
    // curvatures.
    ASSERT_EQ (b.userNumPoints, 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (b.userX[i], a.userX[i]) << i;
        EXPECT_EQ (b.userY[i], a.userY[i]) << i;
    }
    EXPECT_EQ (b.userCurvature[0], 0.3f);
    EXPECT_EQ (b.userCurvature[1], -0.7f);
    EXPECT_EQ (activeHalf (b.userLUT, b.userLUTActive), activeHalf (a.userLUT, a.userLUTActive));

    // The sample comes back sanitised: 3.0 as 1, NaN as 0, everything else bit for bit.
    ASSERT_TRUE (b.sampleLoaded.load());
    EXPECT_EQ (b.loadedSampleName, a.loadedSampleName);
    auto expected = rampWithOutliers();
    expected[10] = 1.0f;
    expected[20] = 0.0f;
    EXPECT_EQ (activeHalf (b.sampleLUT, b.sampleLUTActive), expected);

    // The first blob may still carry the raw outliers, so it is not compared with this one. Once b
    // has sanitised them, saving and restoring must reproduce the blob exactly.
    const auto blobB = save (b);
    RURoruduzAudioProcessor c;
    restore (c, blobB);
    // A mismatch in the text prints readably; the blob check after it also covers header and
    // terminator.
    EXPECT_EQ (textOf (save (c)), textOf (blobB));
    EXPECT_TRUE (save (c) == blobB);

    // Restoring a processor's own state into itself changes nothing either.
    restore (b, blobB);
    EXPECT_TRUE (save (b) == blobB);
}

TEST (State, BlobLayout)
{
    RURoruduzAudioProcessor p;
    makeDistinct (p);
    const auto blob = save (p);
    const auto* bytes = static_cast<const juce::uint8*> (blob.getData());

    ASSERT_GT (blob.getSize(), 9u);
    EXPECT_EQ (std::string ((const char*) bytes, 4), "VC2!");
    // The 9 bytes left out are the 4-byte tag, the 4-byte length itself and the final zero.
    EXPECT_EQ ((size_t) juce::ByteOrder::littleEndianInt (bytes + 4), blob.getSize() - 9);
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);

    const auto text = textOf (blob);
    EXPECT_EQ (text.find ('\0'), std::string::npos);
    EXPECT_EQ (text.find ('\n'), std::string::npos);

    const auto xml = juce::parseXML (juce::String::fromUTF8 (text.data(), (int) text.size()));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Parameters");
    EXPECT_EQ (xml->getStringAttribute ("factoryPresetIndex"), "-1");
    // One PARAM per parameter, plus the extra child, which comes last.
    EXPECT_EQ (xml->getNumChildElements(), (int) p.getParameters().size() + 1);
    EXPECT_EQ (xml->getChildElement (0)->getTagName(), "PARAM");

    const auto* extra = xml->getChildElement (xml->getNumChildElements() - 1);
    ASSERT_EQ (extra->getTagName(), "v8_extra");
    // Order matters as well as presence. Three points give 1 count, 3 x, 3 y and 2 curvatures, and
    // the sample adds 2 more, 11 in all.
    const juce::StringArray names { "userCount", "ux0", "ux1", "ux2", "uy0", "uy1", "uy2", "uc0", "uc1", "sampleLutB64", "sampleName" };
    ASSERT_EQ (extra->getNumAttributes(), names.size());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ (extra->getAttributeName (i), names[i]) << i;

    EXPECT_EQ (extra->getStringAttribute ("userCount"), "3");
    EXPECT_EQ (extra->getStringAttribute ("ux0"), "-1.0");
    EXPECT_EQ (extra->getStringAttribute ("ux2"), "1.0");
    // Read as double and narrowed, because 0.1 as a double differs from 0.1f.
    EXPECT_EQ ((float) extra->getDoubleAttribute ("uy1"), 0.1f);
    EXPECT_EQ ((float) extra->getDoubleAttribute ("uc1"), -0.7f);
    const auto sample = extra->getStringAttribute ("sampleLutB64");
    EXPECT_TRUE (sample.startsWith ("4096."));
    // Each character holds 6 bits: 4096 bytes are 32,768 bits, which need 5462 characters after
    // the 5 of the prefix.
    EXPECT_EQ (sample.length(), 5 + 5462);

    // No sample: the pair is left out; the default curve writes -1 as "-1.0" and -0.5 as "-0.5".
    RURoruduzAudioProcessor fresh;
    const auto freshXml = juce::parseXML (juce::String (textOf (save (fresh))));
    const auto* freshExtra = freshXml->getChildByName ("v8_extra");
    ASSERT_NE (freshExtra, nullptr);
    EXPECT_EQ (freshExtra, freshXml->getChildElement (freshXml->getNumChildElements() - 1));
    // The count, five x, five y and four curvatures, one for each segment between five points.
    EXPECT_EQ (freshExtra->getNumAttributes(), 1 + 5 + 5 + 4);
    EXPECT_EQ (freshExtra->getStringAttribute ("ux0"), "-1.0");
    EXPECT_EQ (freshExtra->getStringAttribute ("ux1"), "-0.5");
    EXPECT_FALSE (freshExtra->hasAttribute ("sampleLutB64"));
    EXPECT_FALSE (freshExtra->hasAttribute ("sampleName"));
    EXPECT_FALSE (freshXml->hasAttribute ("presetName"));
}

TEST (State, RefusedBlobsChangeNothing)
{
    RURoruduzAudioProcessor donor;
    const auto valid = save (donor);
    auto oversized = valid;
    // One byte more than the largest size accepted. The added bytes are zeros and the header stays
    // as it was.
    oversized.setSize (262145, true);

    auto wrongMagic = valid;
    static_cast<char*> (wrongMagic.getData())[0] = 'W';
    auto zeroLength = valid;
    // Clears the length field at offset 4 and leaves the text behind it intact.
    std::memset (juce::addBytesToPointer (zeroLength.getData(), 4), 0, 4);

    // Several cases put a good drive value before the fault, so a reader that applied values as it
    // met them would be caught with drive already changed. 1e39 is finite as a double but beyond
    // the largest float, about 3.4e38.
    const struct
    {
        const char* name;
        juce::MemoryBlock blob;
    } cases[] {
        { "empty", {} },
        { "262145 bytes", oversized },
        { "wrong magic", wrongMagic },
        { "zero text length", zeroLength },
        { "only the header", juce::MemoryBlock (valid.getData(), 8) },
        { "not XML", wrap ("drive=12") },
        { "empty text", wrap ("") },
        { "root State", wrap (stateXml (paramXml ("drive", "5.0"), "State")) },
        { "value beyond float range", wrap (stateXml (paramXml ("drive", "5.0") + paramXml ("outgain", "1e39"))) },
        { "value nan", wrap (stateXml (paramXml ("drive", "nan"))) },
        { "value inf", wrap (stateXml (paramXml ("threshold", "-inf"))) },
        { "non-finite value of an unknown child", wrap (stateXml ("<Other value=\"inf\"/>")) },
        { "invalid UTF-8", wrapBytes ("<Parameters presetName=\"\xff\xfe\"/>") },
        { "unclosed root", wrap ("<Parameters><PARAM id=\"drive\" value=\"5.0\"/>") },
        { "character data", wrap (stateXml ("hello" + paramXml ("drive", "5.0"))) },
        { "attribute given twice", wrap (stateXml ("<PARAM id=\"drive\" value=\"1.0\" value=\"30.0\"/>")) },
    };

    for (const auto& c : cases)
    {
        RURoruduzAudioProcessor p;
        makeDistinct (p);
        // The raw sample still holds 3.0 and a NaN here, so even a refused restore that merely
        // sanitised the table would be noticed.
        const auto before = snapshot (p);
        restore (p, c.blob);
        EXPECT_TRUE (snapshot (p) == before) << c.name;
    }

    RURoruduzAudioProcessor p;
    makeDistinct (p);
    const auto before = snapshot (p);
    // A null pointer with a positive size, then a valid pointer with a zero and a negative size:
    // neither argument may be relied on alone.
    p.setStateInformation (nullptr, 100);
    p.setStateInformation (valid.getData(), 0);
    p.setStateInformation (valid.getData(), -5);
    EXPECT_TRUE (snapshot (p) == before);
}

TEST (State, SizeLimitIsInclusiveAndRootCaseIsIgnored)
{
    // A valid state padded with a long attribute to exactly 262,144 bytes is read.
    const juce::String head = "<Parameters presetName=\"";
    const juce::String tail = "\">" + paramXml ("drive", "7.0") + "</Parameters>";
    // The 9 bytes are the wrapper's header and terminator. Counting characters is enough because
    // the text is plain ASCII, one byte each.
    const int padding = 262144 - 9 - head.length() - tail.length();
    const auto exact = wrap (head + juce::String::repeatedString ("x", padding) + tail);
    ASSERT_EQ (exact.getSize(), 262144u);

    RURoruduzAudioProcessor p;
    restore (p, exact);
    EXPECT_EQ (testutils::getParam (p, "drive"), 7.0f);
    EXPECT_EQ (p.apvts.state["presetName"].toString().length(), padding);

    // A lower-case root is read, and later saves still write the tree's own root.
    restore (p, wrap (stateXml (paramXml ("drive", "9.0"), "parameters")));
    EXPECT_EQ (testutils::getParam (p, "drive"), 9.0f);
    EXPECT_EQ (p.apvts.state.getType().toString(), "Parameters");
    // rfind() with position 0 can only match at the start, so this is a prefix test. The root tag
    // closes without attributes, which also shows that the long presetName is gone.
    EXPECT_EQ (textOf (save (p)).rfind ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Parameters>", 0), 0u);
}

TEST (State, MissingOrBrokenExtrasLeaveDefaults)
{
    // Entry 0 maps to -1 and entry 1023 to 1, so the table spans the full range with both ends
    // included.
    const auto identityAt = [] (int j) { return (2.0f * (float) j) / 1023.0f - 1.0f; };
    const auto goodSample = sampleText (std::vector<float> (1024, 0.25f));

    const struct
    {
        const char* name;
        juce::String extra;
        // The point count expected after the restore. Values outside the range are clamped and not
        // refused: 1 becomes 2 and 99 becomes 50.
        int points;
        // The expected userX[1]. It is -0.5 after a reset, while makeDistinct() leaves 0.25, so a
        // value kept from before would show. With two points this entry is the last one and reads
        // 1.0.
        float x1;
        bool sample;
    } cases[] {
        { "no extra child", {}, 5, -0.5f, false },
        { "userCount 1", extraXml ("userCount=\"1\""), 2, 1.0f, false },
        { "userCount 99", extraXml ("userCount=\"99\""), 50, -0.5f, false },
        { "userCount missing", extraXml ("ux1=\"-0.25\""), 5, -0.25f, false },
        { "ux1 missing keeps the reset value", extraXml ("userCount=\"3\" ux0=\"-1.0\" ux2=\"1.0\""), 3, -0.5f, false },
        { "good sample", extraXml ("sampleLutB64=\"" + goodSample + "\" sampleName=\"s\""), 5, -0.5f, true },
        { "sample of 4092 bytes", extraXml ("sampleLutB64=\"" + sampleText (std::vector<float> (1023, 0.25f)) + "\""), 5, -0.5f, false },
        { "sample not decodable", extraXml ("sampleLutB64=\"zzz\""), 5, -0.5f, false },
        { "sample size negative", extraXml ("sampleLutB64=\"-1.AAAA\""), 5, -0.5f, false },
        { "sample size 2 GB", extraXml ("sampleLutB64=\"2000000000." + goodSample.substring (5) + "\""), 5, -0.5f, false },
        { "sample one character short", extraXml ("sampleLutB64=\"" + goodSample.dropLastCharacters (1) + "\""), 5, -0.5f, false },
        { "sample one character long", extraXml ("sampleLutB64=\"" + goodSample + "A\""), 5, -0.5f, false },
        { "sample with a foreign character", extraXml ("sampleLutB64=\"" + goodSample.replaceSection (100, 1, ",") + "\""), 5, -0.5f, false },
    };

    for (const auto& c : cases)
    {
        RURoruduzAudioProcessor p;
        makeDistinct (p);
        {
            // The inner scope ends the cap right after the restore, so the checks below allocate
            // under the normal limit.
            ScopedAllocationCeiling ceiling (kCeilingHeadroom);
            restore (p, wrap (stateXml (paramXml ("drive", "3.0") + c.extra)));
        }

        // A faulty extra child does not refuse the state: the parameters still apply and only the
        // faulty part falls back to its default.
        EXPECT_EQ (testutils::getParam (p, "drive"), 3.0f) << c.name;
        EXPECT_EQ (p.userNumPoints, c.points) << c.name;
        EXPECT_EQ (p.userX[1], c.x1) << c.name;
        EXPECT_EQ (p.sampleLoaded.load(), c.sample) << c.name;
        // makeDistinct() set a name, so an empty one proves that the restore cleared it together
        // with the sample.
        EXPECT_EQ (p.loadedSampleName, c.sample ? "s" : "") << c.name;
        // The extra child is consumed by the restore and must not stay in the live tree.
        EXPECT_FALSE (p.apvts.state.getChildWithName ("v8_extra").isValid()) << c.name;
    }

    // Without an extra child the default curve is rendered: the identity.
    RURoruduzAudioProcessor p;
    makeDistinct (p);
    restore (p, wrap (stateXml (paramXml ("drive", "3.0"))));
    // Each default point has y equal to x and there is no curvature, so the curve is a straight
    // line from -1 to 1.
    const float defaults[] { -1.0f, -0.5f, 0.0f, 0.5f, 1.0f };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (p.userY[i], defaults[i]);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (p.userCurvature[i], 0.0f);
    const auto lut = activeHalf (p.userLUT, p.userLUTActive);
    for (int j = 0; j < 1024; ++j)
        ASSERT_NEAR (lut[(size_t) j], identityAt (j), 1.0e-6f) << j;
}

TEST (State, MissingAutoEqParametersTakeTheirDefaults)
{
    RURoruduzAudioProcessor p;
    // Every value set here differs from the default expected below, so a parameter the restore
    // skipped would keep it and fail.
    testutils::setParam (p, "autoeq", 1.0f);
    testutils::setParam (p, "autoeqmode", 2.0f);
    testutils::setParam (p, "autoeqamount", 11.0f);
    testutils::setParam (p, "autoeqsharpness", 0.9f);
    testutils::setParam (p, "drive", 4.0f);

    restore (p, wrap (stateXml (paramXml ("outgain", "2.0"))));
    EXPECT_EQ (testutils::getParam (p, "autoeq"), 0.0f);
    EXPECT_EQ (testutils::getParam (p, "autoeqmode"), 0.0f);
    EXPECT_EQ (testutils::getParam (p, "autoeqamount"), 6.0f);
    EXPECT_FLOAT_EQ (testutils::getParam (p, "autoeqsharpness"), 0.43f);
    EXPECT_EQ (testutils::getParam (p, "outgain"), 2.0f);
    EXPECT_EQ (testutils::getParam (p, "drive"), 0.0f); // the parameter tree resets the others it leaves out
}

TEST (State, OnlyTheFirstExtraChildIsReadAndNoneIsSavedAgain)
{
    // The two children disagree on the point count, 3 against 4, which shows which one was read.
    const auto first = extraXml ("userCount=\"3\" ux0=\"-1.0\" ux1=\"0.3\" ux2=\"1.0\" uy0=\"0.5\" uy1=\"0.5\" uy2=\"0.5\"");
    const auto second = extraXml ("userCount=\"4\"");

    RURoruduzAudioProcessor p;
    restore (p, wrap (stateXml (paramXml ("drive", "1.0") + first + second)));
    ASSERT_EQ (p.userNumPoints, 3);
    EXPECT_EQ (p.userX[1], 0.3f);

    // Saved and restored again, the curve does not flip back to the stale one.
    const auto blob = save (p);
    const auto xml = juce::parseXML (juce::String (textOf (blob)));
    // Counts the children by tag, since a stale second one would leave the point checks unaffected
    // as long as it came later.
    int extras = 0;
    for (auto* child : xml->getChildIterator())
        extras += child->hasTagName ("v8_extra") ? 1 : 0;
    EXPECT_EQ (extras, 1);

    restore (p, blob);
    EXPECT_EQ (p.userNumPoints, 3);
    EXPECT_EQ (p.userX[1], 0.3f);
    EXPECT_TRUE (save (p) == blob);

    // A stray extra child in the live tree is not written ahead of the fresh one.
    p.apvts.state.appendChild (juce::ValueTree ("v8_extra").setProperty ("userCount", 7, nullptr), nullptr);
    EXPECT_TRUE (save (p) == blob);
}

TEST (State, PresetReader)
{
    TempFolder temp;
    const auto state = [] (const char* drive) { return stateXml (paramXml ("drive", drive)); };

    // A version is read as a whole number and may be at most 1, so "1.9" and " 1" load while "2"
    // does not. 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, yet it must be refused.
    // Attribute names are case-sensitive, so "formatversion" counts as missing; root tags are not.
    const struct
    {
        const char* name;
        std::string bytes;
        bool loads;
    } cases[] {
        { "formatVersion 2", presetFile (" formatVersion=\"2\"", state ("5.0")), false },
        { "formatVersion 1", presetFile (" formatVersion=\"1\" pluginVersion=\"9\" name=\"x\"", state ("5.0")), true },
        { "formatVersion 01", presetFile (" formatVersion=\"01\"", state ("5.0")), true },
        { "formatVersion with a leading space", presetFile (" formatVersion=\" 1\"", state ("5.0")), true },
        { "formatVersion 1.9", presetFile (" formatVersion=\"1.9\"", state ("5.0")), true },
        { "formatVersion 0", presetFile (" formatVersion=\"0\"", state ("5.0")), true },
        { "formatVersion beyond int", presetFile (" formatVersion=\"99999999999\"", state ("5.0")), false },
        { "formatVersion 4294967297", presetFile (" formatVersion=\"4294967297\"", state ("5.0")), false },
        { "only formatversion in other case", presetFile (" formatversion=\"7\"", state ("5.0")), true },
        { "no formatVersion", presetFile ("", state ("5.0")), true },
        { "lower-case preset root", ("<dravexpreset formatVersion=\"1\">" + state ("5.0") + "</dravexpreset>").toStdString(), true },
        { "bare Parameters root", state ("5.0").toStdString(), true },
        { "byte-order mark", "\xef\xbb\xbf" + state ("5.0").toStdString(), true },
        { "first child not Parameters", presetFile ("", "<Other/>" + state ("5.0")), false },
        { "no child", presetFile ("", ""), false },
        { "other root", stateXml (paramXml ("drive", "5.0"), "Preset").toStdString(), false },
        { "empty file", "", false },
        { "not XML", "drive = 5", false },
        { "300 KB", presetFile (" name=\"" + juce::String::repeatedString ("x", 300000) + "\"", state ("5.0")), false },
        { "state with NaN", presetFile ("", stateXml (paramXml ("drive", "5.0") + paramXml ("outgain", "nan"))), false },
    };

    for (const auto& c : cases)
    {
        RURoruduzAudioProcessor p;
        makeDistinct (p);
        const auto before = snapshot (p);
        const auto file = temp.write ("case.dravexpreset", c.bytes);

        EXPECT_EQ (p.loadPresetFromFile (file), c.loads) << c.name;
        // The gtest macros guard against a dangling else, so this if and else pair up correctly
        // without braces.
        if (c.loads)
            EXPECT_EQ (testutils::getParam (p, "drive"), 5.0f) << c.name;
        else
            EXPECT_TRUE (snapshot (p) == before) << c.name;
    }

    RURoruduzAudioProcessor p;
    makeDistinct (p);
    const auto before = snapshot (p);
    // A folder, a missing file and an empty path must each return false and leave the state alone.
    EXPECT_FALSE (p.loadPresetFromFile (temp.folder));
    EXPECT_FALSE (p.loadPresetFromFile (temp.folder.getChildFile ("missing.dravexpreset")));
    EXPECT_FALSE (p.loadPresetFromFile (juce::File()));
    EXPECT_TRUE (snapshot (p) == before);
}

TEST (State, PresetFileCarriesTheWholeState)
{
    RURoruduzAudioProcessor a;
    makeDistinct (a);
    const auto blob = save (a);
    // The temporary string lives until the end of the full expression, so its data stays valid
    // while the text is converted and parsed.
    const auto stateElement = juce::parseXML (juce::String::fromUTF8 (textOf (blob).data()));
    ASSERT_NE (stateElement, nullptr);

    // A preset file as the preset bar writes it: indented, several lines.
    juce::XmlElement preset ("DravexPreset");
    preset.setAttribute ("formatVersion", 1);
    preset.setAttribute ("pluginVersion", kPresetPluginVersion);
    // The parent takes ownership of the child it is given, so it gets a copy and stateElement
    // keeps its own.
    preset.addChildElement (new juce::XmlElement (*stateElement));

    TempFolder temp;
    const auto file = temp.folder.getChildFile ("full.dravexpreset");
    ASSERT_TRUE (preset.writeTo (file));

    RURoruduzAudioProcessor b;
    EXPECT_TRUE (b.loadPresetFromFile (file));
    // The comparison is with a processor restored from the blob and not with a, whose sample still
    // holds the outliers that a restore replaces.
    RURoruduzAudioProcessor c;
    restore (c, blob);
    EXPECT_TRUE (save (b) == save (c));
}

// Inputs that crash, exhaust memory or read other files when handed to the framework's parser
// as they stand. Each is tried as a blob and as a preset file.
TEST (State, HostileInputsChangeNothing)
{
    TempFolder temp;
    // 30,000 opening tags of 3 characters and as many closing ones of 4 make 210,000 bytes. That
    // is below the size limit, so the nesting itself has to be refused.
    juce::String deep;
    for (int i = 0; i < 30000; ++i)
        deep << "<a>";
    for (int i = 0; i < 30000; ++i)
        deep << "</a>";
    juce::String unclosedDeep;
    for (int i = 0; i < 40000; ++i)
        unclosedDeep << "<a x='1'>";

    const struct
    {
        const char* name;
        // Some cases hide their elements in an entity or an unquoted attribute, so nesting must be
        // caught there too. The 32 elements inside the root make 33 levels.
        juce::String xml;
    } cases[] {
        { "self-referencing entity", "<!DOCTYPE a [<!ENTITY a \"&a;&a;\">]><Parameters presetName=\"&a;\"/>" },
        { "entity in lower case", "<!doctype a [<!entity a \"&a;\">]><Parameters presetName=\"&a;\"/>" },
        { "SYSTEM reference to /dev/zero", "<!DOCTYPE Parameters SYSTEM \"/dev/zero\"><Parameters presetName=\"&e;\"/>" },
        { "SYSTEM parameter entity", "<!DOCTYPE a [<!ENTITY % p SYSTEM \"/dev/zero\"> %p;]><Parameters presetName=\"&e;\"/>" },
        { "30,000 nested elements", stateXml (deep) },
        { "40,000 unclosed elements", "<Parameters>" + unclosedDeep },
        { "33 nested elements", stateXml (juce::String::repeatedString ("<a>", 32) + juce::String::repeatedString ("</a>", 32)) },
        { "elements hidden in an unknown entity", stateXml ("&" + juce::String::repeatedString ("<a>", 30000) + ";") },
        { "binary attribute claiming -1 bytes", "<Parameters base64:presetName=\"-1.AAAA\"/>" },
        { "binary attribute claiming 2 GB", "<Parameters><PARAM id=\"drive\" base64:value=\"2000000000.AAAA\"/></Parameters>" },
        { "unquoted attribute hiding elements", "<Parameters x=y\"" + juce::String::repeatedString ("<a>", 30000) + "\"/>" },
    };

    for (const auto& c : cases)
    {
        RURoruduzAudioProcessor p;
        makeDistinct (p);
        const auto before = snapshot (p);
        const auto asFile = temp.write ("hostile.dravexpreset", c.xml.toStdString());
        // The wrapper opens right before the root element, so a DOCTYPE stays at the start of the
        // file where a parser looks for it.
        const auto asPreset = temp.write ("hostile2.dravexpreset",
                                          (c.xml.replaceFirstOccurrenceOf ("<Parameters", "<DravexPreset><Parameters") + "</DravexPreset>").toStdString());
        // Both start as true, the failing value, and sit outside the block so that they can be
        // checked once the cap is lifted.
        bool loadedFile = true, loadedPreset = true;
        {
            ScopedAllocationCeiling ceiling (kCeilingHeadroom);
            restore (p, wrap (c.xml));
            loadedFile = p.loadPresetFromFile (asFile);
            loadedPreset = p.loadPresetFromFile (asPreset);
        }
        EXPECT_FALSE (loadedFile) << c.name;
        EXPECT_FALSE (loadedPreset) << c.name;
        // One snapshot covers all three attempts, so none of them may leave a trace, whether read
        // as a blob, a bare file or a preset.
        EXPECT_TRUE (snapshot (p) == before) << c.name;
    }
}
