/*
 * Turns XML from files, saved binary state or strings into elements only after a strict check of
 * the raw text. The file and binary entry points bring their data into a string and pass it to
 * parseXml, which refuses declarations, runs Scanner over the UTF-8 bytes and only then calls the
 * framework's parser. Scanner builds no tree; it bounds the nesting depth before the recursive
 * parser sees the text. The parse functions report a refusal as a null pointer, so callers cannot
 * tell why a text was turned down.
 */
#include "engine/SafeXml.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace safexml
{
namespace
{
constexpr juce::uint32 kBinaryXmlMagic = 0x21324356; // "VC2!"

bool isSpace (char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// ASCII names as the framework's XML classes accept them without asserting.
bool isNameStartChar (char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

bool isNameChar (char c) noexcept
{
    return isNameStartChar (c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

int digitValue (char c, bool hex) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A forward-only scan that mirrors the framework parser's grammar on the subset it accepts, so
// the depth it counts is the depth the parser will recurse to.
class Scanner
{
public:
    Scanner (std::string_view textToScan, int maxDepthAllowed) : text (textToScan), maxDepth (maxDepthAllowed) {}

    // Walks one root element and counts the open elements in depth. For a root holding one
    // self-closing child, depth goes to 1 at the root's start tag, stays 1 through the child and
    // drops to 0 at the root's end tag, which ends the scan with true. Running out of text before
    // that gives false.
    bool scan()
    {
        // After leading comments and instructions the text must begin with a start tag, so depth
        // is at least 1 whenever the loop meets an end tag.
        if (! skipWhitespaceAndMisc() || ! startsWith ("<") || startsWith ("</") || startsWith ("<!"))
            return false;

        int depth = 0;

        for (;;)
        {
            // This test must come before the one for declarations below, as both openers share
            // their first two characters.
            if (startsWith ("<!--"))
            {
                // The search begins after the four opening characters, so the opener's own dashes
                // cannot serve as part of the terminator.
                if (! skipPast (4, "-->"))
                    return false;
            }
            else if (startsWith ("<?"))
            {
                if (! skipPast (2, "?>"))
                    return false;
            }
            else if (startsWith ("</"))
            {
                pos += 2;
                if (! readName())
                    return false;
                skipWhitespace();
                if (! consume ('>'))
                    return false;
                if (--depth == 0)
                    return true;
            }
            else if (startsWith ("<!"))
            {
                return false; // declarations and CDATA
            }
            else
            {
                bool selfClosing = false;
                if (! readStartTag (selfClosing))
                    return false;
                if (selfClosing)
                {
                    if (depth == 0)
                        return true;
                }
                else if (++depth > maxDepth)
                {
                    // With a maxDepth of 3, the fourth open level ends the scan.
                    return false;
                }
            }

            // Between tags only whitespace: character data never occurs in the program's XML.
            skipWhitespace();
            if (! startsWith ("<"))
                return false;
        }
    }

private:
    bool atEnd() const noexcept { return pos >= text.size(); }
    char peek() const noexcept { return atEnd() ? '\0' : text[pos]; }
    // pos must never pass text.size(): substr would throw there, and this function is noexcept.
    // The other helpers keep that rule by advancing only over characters they have already found.
    bool startsWith (std::string_view s) const noexcept { return text.substr (pos, s.size()) == s; }

    bool consume (char c) noexcept
    {
        if (peek() != c)
            return false;
        ++pos;
        return true;
    }

    void skipWhitespace() noexcept
    {
        while (! atEnd() && isSpace (text[pos]))
            ++pos;
    }

    // Moves past the terminator, searched from `offset` characters on; false when it is missing.
    bool skipPast (size_t offset, std::string_view terminator) noexcept
    {
        const auto found = text.find (terminator, pos + offset);
        if (found == std::string_view::npos)
            return false;
        pos = found + terminator.size();
        return true;
    }

    bool skipWhitespaceAndMisc() noexcept
    {
        for (;;)
        {
            skipWhitespace();
            if (startsWith ("<!--"))
            {
                if (! skipPast (4, "-->"))
                    return false;
            }
            else if (startsWith ("<?"))
            {
                if (! skipPast (2, "?>"))
                    return false;
            }
            else
            {
                return true;
            }
        }
    }

    bool readName() noexcept
    {
        const auto start = pos;
        if (atEnd() || ! isNameStartChar (text[pos]))
            return false;
        while (! atEnd() && isNameChar (text[pos]))
            ++pos;
        lastName = text.substr (start, pos - start);
        return true;
    }

    // Accepts the five predefined names or a numeric reference; any other name fails for lack of a
    // '#'. For the decimal digits 6 and 5, code goes from 0 to 6 to 65.
    bool readReference() noexcept
    {
        ++pos; // '&'
        for (std::string_view named : { "amp;", "lt;", "gt;", "quot;", "apos;" })
            if (startsWith (named))
            {
                pos += named.size();
                return true;
            }

        if (! consume ('#'))
            return false;

        const bool hex = consume ('x') || consume ('X');
        // Six hex or seven decimal digits are enough to write 0x10ffff (1114111) and keep code far
        // below 32-bit overflow. Leading zeros count towards the limit.
        const int maxDigits = hex ? 6 : 7;
        juce::uint32 code = 0;
        int digits = 0;

        for (; ! atEnd() && text[pos] != ';'; ++pos)
        {
            const int d = digitValue (text[pos], hex);
            if (d < 0 || ++digits > maxDigits)
                return false;
            code = code * (hex ? 16u : 10u) + (juce::uint32) d;
        }

        if (digits == 0 || ! consume (';'))
            return false;

        return code >= 1 && code <= 0x10ffff;
    }

    bool readQuotedValue() noexcept
    {
        const char quote = peek();
        if (quote != '"' && quote != '\'')
            return false;
        ++pos;

        while (! atEnd())
        {
            const char c = text[pos];
            if (c == quote)
            {
                ++pos;
                return true;
            }
            if (c == '<')
                return false;
            if (c == '&')
            {
                if (! readReference())
                    return false;
                continue;
            }
            ++pos;
        }
        return false;
    }

    bool readStartTag (bool& selfClosing) noexcept
    {
        ++pos; // '<'
        if (! readName())
            return false;

        // The vector is reused between tags, so names from the previous element must go first or
        // they would count as repeats.
        attributeNames.clear();

        for (;;)
        {
            skipWhitespace();
            const bool endsHere = startsWith ("/>") || startsWith (">");
            if (endsHere)
            {
                // A repeated name would be read first-wins and saved last-wins.
                std::sort (attributeNames.begin(), attributeNames.end());
                if (std::adjacent_find (attributeNames.begin(), attributeNames.end()) != attributeNames.end())
                    return false;

                selfClosing = consume ('/');
                return consume ('>');
            }

            if (! readName())
                return false;
            attributeNames.push_back (lastName);

            // The value tree decodes such attributes as binary, allocating the size they claim.
            if (lastName.substr (0, 7) == "base64:")
                return false;

            skipWhitespace();
            if (! consume ('='))
                return false;
            skipWhitespace();
            if (! readQuotedValue())
                return false;
        }
    }

    std::string_view text;
    size_t pos = 0;
    int maxDepth;
    std::string_view lastName;
    std::vector<std::string_view> attributeNames;
};

// An ASCII search ignoring case; the framework's own walks every character through towupper.
bool containsIgnoringCase (std::string_view text, std::string_view word) noexcept
{
    const auto lower = [] (char c) { return (c >= 'A' && c <= 'Z') ? (char) (c - 'A' + 'a') : c; };

    // The word must begin with '<': the search jumps from one such character to the next, and the
    // comparison starts at index 1. The loop ends once fewer characters remain than the word has.
    for (size_t at = text.find ('<'); at != std::string_view::npos && text.size() - at >= word.size(); at = text.find ('<', at + 1))
    {
        size_t i = 1;
        while (i < word.size() && lower (text[at + i]) == lower (word[i]))
            ++i;
        if (i == word.size())
            return true;
    }
    return false;
}

// Searches the whole text, so a match inside a comment also causes a refusal.
bool containsDeclaration (std::string_view text) noexcept
{
    return containsIgnoringCase (text, "<!doctype") || containsIgnoringCase (text, "<!entity");
}
} // namespace

bool isSafeXmlText (const char* utf8, size_t numBytes, int maxDepth)
{
    if (utf8 == nullptr)
        return false;
    return Scanner ({ utf8, numBytes }, maxDepth).scan();
}

// Reads up to the first zero byte or numBytes, whichever comes first. An empty optional means null
// data, too many bytes or invalid UTF-8, while an empty string is a successful result for no text.
std::optional<juce::String> utf8Text (const void* data, size_t numBytes)
{
    if (data == nullptr)
        return std::nullopt;

    const auto* chars = static_cast<const char*> (data);
    if (const auto* zero = static_cast<const char*> (std::memchr (chars, 0, numBytes)))
        numBytes = (size_t) (zero - chars);

    if (numBytes > (size_t) std::numeric_limits<int>::max())
        return std::nullopt;
    if (numBytes == 0)
        return juce::String();

    if (! juce::CharPointer_UTF8::isValidString (chars, (int) numBytes))
        return std::nullopt;

    return juce::String::fromUTF8 (chars, (int) numBytes);
}

std::unique_ptr<juce::XmlElement> parseXml (const juce::String& text)
{
    const std::string_view bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
    if (containsDeclaration (bytes) || ! isSafeXmlText (bytes.data(), bytes.size()))
        return {};

    // The text overload: no input source, so nothing outside this text is ever read.
    return juce::parseXML (text);
}

std::unique_ptr<juce::XmlElement> parseXmlFromBinary (const void* data, size_t numBytes)
{
    // A 4-byte magic and a 4-byte little-endian length precede the text, so 8 bytes or fewer hold
    // no text. The size test must come before the header is read.
    if (data == nullptr || numBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != kBinaryXmlMagic)
        return {};

    // A length above 0x7fffffff turns negative in the cast and is refused.
    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    if (length <= 0)
        return {};

    // The smaller size wins: with 108 bytes given and a claimed length of 500, 100 bytes are read.
    const auto text = utf8Text (juce::addBytesToPointer (data, 8), std::min (numBytes - 8, (size_t) length));
    if (! text.has_value())
        return {};

    return parseXml (*text);
}

std::unique_ptr<juce::XmlElement> parseXmlFile (const juce::File& file, juce::int64 maxBytes)
{
    if (maxBytes <= 0)
        return {};

    juce::FileInputStream in (file);
    if (! in.openedOk())
        return {};

    // One byte more than allowed tells a file that is too long, whatever size it reports.
    std::vector<char> bytes ((size_t) maxBytes + 1);
    size_t total = 0;
    // A read may return less than was asked for, so the loop goes on until the buffer is full or a
    // read yields nothing.
    while (total < bytes.size())
    {
        const auto chunk = (int) std::min<size_t> (bytes.size() - total, 65536);
        const auto got = in.read (bytes.data() + total, chunk);
        if (got <= 0)
            break;
        total += (size_t) got;
    }

    // With a maxBytes of 1000 the buffer holds 1001: a file of 1000 bytes passes, while one of
    // 1200 fills the buffer and is refused.
    if (total > (size_t) maxBytes || total == 0)
        return {};

    const auto* data = bytes.data();
    // UTF-16 is recognised by its byte order mark alone and must be caught before utf8Text, which
    // would stop at the first zero byte.
    if (total >= 2 && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (data)
                       || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (data)))
    {
        const auto text = juce::String::createStringFromData (data, (int) total);
        if (! juce::CharPointer_UTF8::isValidString (text.toRawUTF8(), (int) text.getNumBytesAsUTF8()))
            return {};
        return parseXml (text);
    }

    // The mark is dropped because the scanner accepts only whitespace or '<' at the start.
    if (total >= 3 && juce::CharPointer_UTF8::isByteOrderMark (data))
    {
        data += 3;
        total -= 3;
    }

    const auto text = utf8Text (data, total);
    if (! text.has_value())
        return {};

    return parseXml (*text);
}
} // namespace safexml
