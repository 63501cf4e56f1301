/*
 * Saves and lists presets in a real folder tree on disk and checks the outcome by path, raw bytes
 * and snapshots of everything below the home folder. Expected paths are built by the helpers here,
 * not asked of PresetFiles, so a changed location fails. The tests count on starting without user
 * presets: one asserts the folder is absent, and the naming cases expect the first file of a name
 * to be unnumbered.
 */
#include "presets/PresetFiles.h"
#include "support/TestUtils.h"

#include <gtest/gtest.h>

namespace
{
juce::File documents()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}

juce::File userDir()
{
    return documents().getChildFile ("Dravex/Presets/User");
}

juce::StringArray fileNames (const juce::Array<juce::File>& files)
{
    juce::StringArray names;
    for (auto& f : files)
        names.add (f.getFileName());
    return names;
}

// Every file below the home folder, as paths relative to it.
juce::StringArray everyFileUnderHome()
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    juce::StringArray paths;
    // Folders count as well as files, so even an empty folder left behind changes the list.
    for (auto& f : home.findChildFiles (juce::File::findFilesAndDirectories, true))
        paths.add (f.getRelativePathFrom (home));
    // Directory scans promise no order, so two snapshots compare equal only once sorted.
    paths.sort (false);
    return paths;
}
} // namespace

TEST (PresetFiles, UserFolderIsCreatedOnDemand)
{
    ASSERT_FALSE (userDir().exists());
    EXPECT_EQ (PresetFiles::getUserPresetDir(), userDir());
    EXPECT_TRUE (userDir().isDirectory());

    // Removed again so that the save has to create the folder itself instead of finding the one
    // made above.
    userDir().deleteRecursively();
    RURoruduzAudioProcessor processor;
    const auto saved = PresetFiles::saveUserPreset (processor, "Bass");
    EXPECT_EQ (saved, userDir().getChildFile ("Bass.dravexpreset"));
    EXPECT_TRUE (saved.existsAsFile());
}

TEST (PresetFiles, SavedNamesAreNumberedAndLegal)
{
    RURoruduzAudioProcessor processor;
    // Order matters: the second row of a repeated name meets the file the first one left. A plain
    // name gets 2 appended, a name ending in a digit gets _2, and a bracketed number counts up
    // from (3) to (4). Slash and colon are dropped, so "::" leaves an empty stem, then 2.
    const std::pair<const char*, const char*> cases[] {
        { "Bass", "Bass.dravexpreset" },       { "Bass", "Bass2.dravexpreset" },
        { "Lead 1", "Lead 1.dravexpreset" },   { "Lead 1", "Lead 1_2.dravexpreset" },
        { "Pad (3)", "Pad (3).dravexpreset" }, { "Pad (3)", "Pad (4).dravexpreset" },
        { "a/b:c", "abc.dravexpreset" },       { "::", ".dravexpreset" },
        { "::", "2.dravexpreset" },
    };

    for (auto& [typed, expected] : cases)
    {
        const auto saved = PresetFiles::saveUserPreset (processor, typed);
        EXPECT_EQ (saved, userDir().getChildFile (expected)) << typed;
        EXPECT_TRUE (saved.existsAsFile()) << typed;
    }
}

TEST (PresetFiles, NameStartingWithTildeStaysInTheUserFolder)
{
    RURoruduzAudioProcessor processor;
    // Made before the snapshot, so that only the three preset files may differ afterwards.
    PresetFiles::getUserPresetDir();
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto homeBefore = everyFileUnderHome();
    // On POSIX systems juce::File takes a leading tilde for an absolute path, which can end in a
    // home folder or, for an unknown user, in the working directory, so both places are compared.
    const auto cwdBefore = cwd.findChildFiles (juce::File::findFilesAndDirectories, false);

    const std::pair<const char*, const char*> cases[] {
        { "~evil", "evil.dravexpreset" }, { "~/x", "x.dravexpreset" }, { "~~a", "a.dravexpreset" },
    };
    auto expected = homeBefore;
    for (auto& [typed, fileName] : cases)
    {
        EXPECT_EQ (PresetFiles::saveUserPreset (processor, typed), userDir().getChildFile (fileName)) << typed;
        expected.add (juce::String ("Documents/Dravex/Presets/User/") + fileName);
    }
    expected.sort (false);

    EXPECT_EQ (everyFileUnderHome(), expected);
    EXPECT_EQ (cwd.findChildFiles (juce::File::findFilesAndDirectories, false), cwdBefore);
}

TEST (PresetFiles, DravexBeingAFileWritesNothing)
{
    ASSERT_TRUE (documents().createDirectory());
    const auto blocker = documents().getChildFile ("Dravex");
    ASSERT_TRUE (blocker.replaceWithText ("not a folder"));
    const auto before = everyFileUnderHome();

    RURoruduzAudioProcessor processor;
    EXPECT_EQ (PresetFiles::saveUserPreset (processor, "Bass"), juce::File());
    EXPECT_TRUE (PresetFiles::listUserPresets().isEmpty());

    EXPECT_EQ (everyFileUnderHome(), before);
    EXPECT_EQ (blocker.loadFileAsString(), "not a folder");
}

TEST (PresetFiles, FileHoldsTheExactDocument)
{
    RURoruduzAudioProcessor processor;
    // Unlike the name given on save, so the two can be told apart: the root must say My Bass while
    // the state keeps Alien 2.
    processor.apvts.state.setProperty ("presetName", "Alien 2", nullptr);
    processor.apvts.state.setProperty ("factoryPresetIndex", 2, nullptr);

    const auto saved = PresetFiles::saveUserPreset (processor, "My Bass");
    juce::MemoryBlock bytes;
    ASSERT_TRUE (saved.loadFileAsData (bytes));
    const auto text = bytes.toString();

    const juce::String head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                              "<DravexPreset formatVersion=\"1\" pluginVersion=\"1.0.3\" name=\"My Bass\">\r\n"
                              "  <Parameters";
    EXPECT_TRUE (text.startsWith (head)) << text.substring (0, 200);
    EXPECT_TRUE (text.endsWith ("</DravexPreset>\r\n"));
    // With the CRLF pairs taken out, a newline that is still there stood alone.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));

    const auto root = juce::parseXML (text);
    ASSERT_NE (root, nullptr);
    ASSERT_EQ (root->getNumAttributes(), 3);
    EXPECT_EQ (root->getAttributeName (0), "formatVersion");
    EXPECT_EQ (root->getAttributeName (1), "pluginVersion");
    EXPECT_EQ (root->getAttributeName (2), "name");
    ASSERT_EQ (root->getNumChildElements(), 1);

    auto* state = root->getFirstChildElement();
    EXPECT_EQ (state->getTagName(), "Parameters");
    EXPECT_EQ (state->getStringAttribute ("presetName"), "Alien 2");
    EXPECT_EQ (state->getIntAttribute ("factoryPresetIndex"), 2);

    int params = 0, extras = 0;
    for (auto* child : state->getChildIterator())
    {
        params += child->hasTagName ("PARAM") ? 1 : 0;
        extras += child->hasTagName ("v8_extra") ? 1 : 0;
    }
    // Follows the number of parameters in the state, so adding or removing one changes it.
    EXPECT_EQ (params, 67);
    EXPECT_EQ (extras, 1);
}

TEST (PresetFiles, ListHoldsDirectPresetFilesSortedIgnoringCase)
{
    const auto dir = PresetFiles::getUserPresetDir();
    // A case-sensitive sort would put Beta first. The other entries have the wrong suffix, none,
    // or sit one folder down.
    for (auto name : { "gamma.dravexpreset", "alpha.dravexpreset", "Beta.dravexpreset", "notes.txt",
                       "noext", "Sub/inner.dravexpreset" })
    {
        ASSERT_TRUE (dir.getChildFile (name).getParentDirectory().createDirectory());
        ASSERT_TRUE (dir.getChildFile (name).replaceWithText ("x"));
    }
    ASSERT_TRUE (dir.getChildFile ("folder.dravexpreset").createDirectory());

    EXPECT_EQ (fileNames (PresetFiles::listUserPresets()),
               juce::StringArray ({ "alpha.dravexpreset", "Beta.dravexpreset", "gamma.dravexpreset" }));
}
