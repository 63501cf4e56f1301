#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

// Reading XML that comes from outside (saved states, preset files). The framework's parser
// recurses without limit, expands document-type entities, follows SYSTEM references to other
// files and lets "base64:" attributes allocate whatever size they claim, so text reaches it only
// after a scan proves it free of all of that.
namespace safexml
{
// Real data nests three deep; anything near this is hostile.
constexpr int kMaxElementDepth = 32;

// True when the text is one element, optionally preceded by whitespace, comments and processing
// instructions, built only from tags with quoted attributes, whitespace, comments and processing
// instructions between them: no declarations (<!DOCTYPE, <!ENTITY, ...), no character data, no
// CDATA, no references other than the five named and numeric ones, no "base64:" attribute names,
// no attribute named twice in one tag, and no element nested deeper than maxDepth. What follows the element is ignored, as the
// framework's parser ignores it.
bool isSafeXmlText (const char* utf8, size_t numBytes, int maxDepth = kMaxElementDepth);

// The bytes up to the first zero byte as text, when they are valid UTF-8.
std::optional<juce::String> utf8Text (const void* data, size_t numBytes);

// Parses text that isSafeXmlText accepts; null otherwise or when the parser finds an error.
std::unique_ptr<juce::XmlElement> parseXml (const juce::String& text);

// Reads the framework's binary XML wrapper (the magic "VC2!", a 32-bit little-endian text length,
// the UTF-8 text) the way juce::AudioProcessor::getXmlFromBinary does, through parseXml.
std::unique_ptr<juce::XmlElement> parseXmlFromBinary (const void* data, size_t numBytes);

// Reads at most maxBytes of the file into memory (null when it holds more) and parses that text:
// UTF-8 with or without a byte-order mark, or UTF-16 with one.
std::unique_ptr<juce::XmlElement> parseXmlFile (const juce::File& file, juce::int64 maxBytes);
} // namespace safexml
