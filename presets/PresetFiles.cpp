/*
 * Saves the processor's state as XML preset files in a folder under the user's documents, and
 * lists the files found there. saveUserPreset runs the whole path: find the folder, make the name
 * legal, pick an unused file name, check the resulting path, build the document and write it.
 * kExtension ties saving to listing, since it is added to each new file and is what the listing
 * searches for.
 */
#include "presets/PresetFiles.h"

#include "engine/PluginProcessor.h"

namespace PresetFiles
{
const juce::String kExtension { ".dravexpreset" };
const juce::String kUserPrefix { "USER / " };

juce::File getPresetRootDir()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile ("Dravex")
        .getChildFile ("Presets");
}

juce::File getUserPresetDir()
{
    auto dir = getPresetRootDir().getChildFile ("User");

    // A plain file of that name also counts as existing, and then no folder is made. The callers
    // therefore test isDirectory themselves.
    if (! dir.exists())
        dir.createDirectory();

    return dir;
}

juce::String makeLegalPresetName (const juce::String& typedName)
{
    // The trim has to come last: in "/~a" the "~" only reaches the front once the slash has been
    // removed.
    return juce::File::createLegalFileName (typedName).trimCharactersAtStart ("~");
}

juce::File getNewPresetFile (const juce::File& folder, const juce::String& legalName)
{
    return folder.getNonexistentChildFile (legalName, kExtension, false);
}

std::unique_ptr<juce::XmlElement> createPresetDocument (RURoruduzAudioProcessor& processor,
                                                        const juce::String& presetName)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    auto stateXml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());

    auto root = std::make_unique<juce::XmlElement> ("DravexPreset");
    root->setAttribute ("formatVersion", "1");
    root->setAttribute ("pluginVersion", kPresetPluginVersion);
    root->setAttribute ("name", presetName);

    // The root takes ownership of the state element, hence the release.
    if (stateXml != nullptr)
        root->addChildElement (stateXml.release());

    return root;
}

juce::File saveUserPreset (RURoruduzAudioProcessor& processor, const juce::String& typedName)
{
    const auto folder = getUserPresetDir();
    const auto target = getNewPresetFile (folder, makeLegalPresetName (typedName));

    // The name must not be able to steer the file out of the folder. Compared as full paths:
    // File::isAChildOf never returns on a path that did not resolve to an absolute one.
    if (! folder.isDirectory()
        || ! juce::File::isAbsolutePath (target.getFullPathName())
        || target.getParentDirectory().getFullPathName() != folder.getFullPathName()
        || target.exists())
        return {};

    // Takes the name from the file rather than from the typed text, so that both agree: if "Lead"
    // is taken, file and document are both called "Lead2".
    const auto document = createPresetDocument (processor, target.getFileNameWithoutExtension());

    if (! document->writeTo (target, juce::XmlElement::TextFormat()))
        return {};

    return target;
}

juce::Array<juce::File> listUserPresets()
{
    juce::Array<juce::File> files;
    const auto folder = getUserPresetDir();

    if (! folder.isDirectory())
        return files;

    files = folder.findChildFiles (juce::File::findFiles, false, "*" + kExtension);

    struct ByNameIgnoringCase
    {
        static int compareElements (const juce::File& a, const juce::File& b)
        {
            return a.getFileName().compareIgnoreCase (b.getFileName());
        }
    };

    ByNameIgnoringCase comparator;
    files.sort (comparator);
    return files;
}
} // namespace PresetFiles
