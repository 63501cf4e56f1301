#pragma once

#include <juce_core/juce_core.h>

class RURoruduzAudioProcessor;

// User preset files: the folder in the user's documents, the file naming, the file format and the
// listing. Everything here runs on the message thread.
namespace PresetFiles
{
// ".dravexpreset", the extension of every preset file the program writes.
extern const juce::String kExtension;

// "USER / ", the start of the name of every preset taken from the user preset folder.
extern const juce::String kUserPrefix;

// Documents/Dravex/Presets: where LOAD starts browsing.
juce::File getPresetRootDir();

// Documents/Dravex/Presets/User, created when nothing exists there yet. Returns the path whether or
// not it could be created.
juce::File getUserPresetDir();

// The typed name made into a file name that stays inside the folder it is written to: the
// characters illegal in file names removed, the length limited, and any leading "~" removed (a
// name beginning with "~" would otherwise be resolved against the home folder).
juce::String makeLegalPresetName (const juce::String& typedName);

// The first of Name.dravexpreset, Name2.dravexpreset, ... (Name_2 after a trailing digit, Name (4)
// after a bracketed number) that does not exist in the folder.
juce::File getNewPresetFile (const juce::File& folder, const juce::String& legalName);

// The preset document for the processor's current state: root "DravexPreset" with
// formatVersion, pluginVersion and name, holding the state element as its only child (or nothing
// when the state cannot be decoded).
std::unique_ptr<juce::XmlElement> createPresetDocument (RURoruduzAudioProcessor& processor,
                                                        const juce::String& presetName);

// Writes the current state as a new preset file in the user preset folder under the typed name.
// Returns the written file, or an empty File when nothing was written. Never replaces a file.
juce::File saveUserPreset (RURoruduzAudioProcessor& processor, const juce::String& typedName);

// The preset files lying directly in the user preset folder, sorted by file name ignoring case.
juce::Array<juce::File> listUserPresets();
} // namespace PresetFiles
