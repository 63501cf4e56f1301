/*
 * Checks which XML text safexml lets through and how its readers treat damaged or oversized input.
 * The accepted helper hands a string to isSafeXmlText as UTF-8 bytes with an explicit length,
 * first over a table of small documents and then over deep nesting. The last test calls the
 * readers directly on byte runs, a plugin state blob and a temporary file, where a refusal shows
 * as an empty optional or a null pointer.
 */
#include "engine/SafeXml.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

namespace
{
bool accepted (const juce::String& text)
{
    // The byte count leaves out the terminating zero, so an empty string arrives with length 0.
    return safexml::isSafeXmlText (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::String nested (int depth)
{
    // The space before the final bracket means closing tags with trailing whitespace must be
    // accepted too, or the depth checks would fail for the wrong reason.
    return juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a >", depth);
}
} // namespace

TEST (SafeXml, AcceptsTheProgramsOwnFormsAndRefusesEverythingElse)
{
    // Several rows sit just on either side of a rule: 0x110000 is one past the last Unicode code
    // point, and a repeated attribute is refused within one element but fine on two siblings.
    const struct
    {
        const char* text;
        bool safe;
    } cases[] {
        { "<a/>", true },
        { "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <a b=\"1\" c='2'/>", true },
        { "<!-- note --><?pi x?>\n<a>\n  <b x=\"&amp;&lt;&gt;&quot;&apos;&#233;&#x1F600;\"/>\n  <!-- c --> </a>", true },
        { "<a><b/></a> trailing text the parser never reads", true },
        { "<a b = \"1\"/>", true },
        { "", false },
        { "   ", false },
        { "text", false },
        { "<!DOCTYPE a><a/>", false },
        { "<a><!ENTITY x \"y\"></a>", false },
        { "<a><![CDATA[x]]></a>", false },
        { "<a>text</a>", false },
        { "<a>&amp;</a>", false },
        { "<a b=1/>", false },
        { "<a b/>", false },
        { "<a b=\"<\"/>", false },
        { "<a b=\"&foo;\"/>", false },
        { "<a b=\"&#0;\"/>", false },
        { "<a b=\"&#xD800;\"/>", true }, // the writer spells any code point this way
        { "<a b=\"&#x110000;\"/>", false },
        { "<a b=\"&#12a;\"/>", false },
        { "<a b=\"&amp\"/>", false },
        { "<a b=\"unterminated/>", false },
        { "<a base64:b=\"-1.AAAA\"/>", false },
        { "<a b=\"1\" c=\"2\" b=\"3\"/>", false },
        { "<a><b c=\"1\"/><b c=\"2\"/></a>", true },
        { "<a><!-- unterminated </a>", false },
        { "<?xml unterminated <a/>", false },
        { "<a>", false },
        { "<a></b", false },
        { "</a>", false },
        { "<1a/>", false },
        { "<-a/>", false },
        { "< a/>", false },
        { "<a <!-- x --> b=\"1\"/>", false },
        { "<a\xc3\xa9/>", false },
        { "\xef\xbb\xbf<a/>", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (accepted (juce::String::fromUTF8 (c.text)), c.safe) << c.text;
}

TEST (SafeXml, NestingIsBoundedWhereverItHides)
{
    // The limit is inclusive: exactly kMaxElementDepth open elements pass and one more fails.
    EXPECT_TRUE (accepted (nested (safexml::kMaxElementDepth)));
    EXPECT_FALSE (accepted (nested (safexml::kMaxElementDepth + 1)));

    // Closing tags before the root or self-closing siblings do not buy depth back.
    EXPECT_FALSE (accepted ("</a>" + nested (40)));
    EXPECT_TRUE (accepted ("<r>" + juce::String::repeatedString ("<a/>", 5000) + "</r>"));
    // The quoted "/>" is attribute data. A scanner that took it for the end of the element would
    // lose track of the depth.
    EXPECT_FALSE (accepted ("<r x=\"/>\">" + nested (40) + "</r>"));

    // After the root ends nothing is read, as in the framework's parser.
    EXPECT_TRUE (accepted ("<r/>" + nested (40)));
}

TEST (SafeXml, TextAndBinaryReadersKeepToTheirBounds)
{
    EXPECT_FALSE (safexml::utf8Text ("\xff\xfe", 2).has_value());
    EXPECT_FALSE (safexml::utf8Text ("ab\xe2\x9c", 4).has_value()); // truncated sequence
    // The text ends at the embedded zero even though the given length covers two more characters.
    EXPECT_EQ (*safexml::utf8Text ("ab\0cd", 5), "ab");
    EXPECT_EQ (*safexml::utf8Text ("\xe2\x9c\x93", 3), juce::String::fromUTF8 ("\xe2\x9c\x93"));

    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("Parameters"), blob);
    const auto xml = safexml::parseXmlFromBinary (blob.getData(), blob.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Parameters");

    // The text length is honoured: a length shorter than the text cuts it.
    auto cut = blob;
    // The blob starts with a four-byte marker and a little-endian text length, so byte 4 is the
    // low byte of that length. The text is shorter than 256 bytes, hence this one write sets the
    // length to 5.
    static_cast<juce::uint8*> (cut.getData())[4] = 5;
    EXPECT_EQ (safexml::parseXmlFromBinary (cut.getData(), cut.getSize()), nullptr);
    // Eight bytes hold the header alone, with no text behind it.
    EXPECT_EQ (safexml::parseXmlFromBinary (blob.getData(), 8), nullptr);

    // A file of more than the limit is refused, whatever its content.
    const auto file = juce::File::createTempFile ("xml");
    // The file is 6 + 100 + 3 = 109 bytes long, which lies between the two limits tried below.
    file.replaceWithText ("<a x=\"" + juce::String::repeatedString ("y", 100) + "\"/>");
    EXPECT_NE (safexml::parseXmlFile (file, 1000), nullptr);
    EXPECT_EQ (safexml::parseXmlFile (file, 50), nullptr);

    // UTF-16 with a byte-order mark, as some editors save it.
    juce::MemoryOutputStream utf16;
    utf16.writeByte ((char) 0xff);
    utf16.writeByte ((char) 0xfe);
    // Each character goes out as two little-endian bytes, matching the mark 0xff 0xfe written
    // first.
    for (auto c : juce::String ("<a b=\"1\"/>"))
        utf16.writeShort ((short) c);
    file.replaceWithData (utf16.getData(), utf16.getDataSize());
    const auto fromUtf16 = safexml::parseXmlFile (file, 1000);
    ASSERT_NE (fromUtf16, nullptr);
    EXPECT_EQ (fromUtf16->getIntAttribute ("b"), 1);
    file.deleteFile();
}
