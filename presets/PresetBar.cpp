/*
 * Carries out the preset actions: applying a factory preset, importing a file, saving a user
 * preset and browsing both kinds. Each successful one ends by storing the shown name in the
 * processor's state and capturing a new baseline, which updateDirtyMark() later compares with the
 * current sound. The browser and the save dialog are owned here but are children of the top-level
 * component, so the bar has to destroy them itself. Callbacks that can arrive late hold a
 * SafePointer and do nothing once the bar is gone.
 */
#include "presets/PresetBar.h"

#include "engine/PluginProcessor.h"
#include "presets/PresetBaseline.h"
#include "presets/PresetBrowser.h"
#include "presets/PresetFiles.h"
#include "presets/SavePresetDialog.h"
#include "presets/factory/FactoryPresets.h"
#include "ui/controls/ZRColors.h"
#include "ui/controls/ZRFonts.h"

namespace
{
// The constructor reads the name and index back from the state, so renaming a key drops the
// selection an existing state holds.
const juce::Identifier kPresetName { "presetName" };
const juce::Identifier kFactoryPresetIndex { "factoryPresetIndex" };
const juce::Identifier kBaseline { "uiPresetBaseline" };

// A factory preset leaves these as they are: they belong to the setup, not to the sound.
const juce::StringArray kKeptParameters { "oversampling", "mono", "meterballistics", "limiter", "dcblocker" };

// Keeps the order of kFactoryPresets, because a chooser index is used directly as an index into
// that table.
juce::StringArray factoryPresetNames()
{
    juce::StringArray names;
    for (auto& preset : kFactoryPresets)
        names.add (preset.name);
    return names;
}

// The begin and end calls frame the change as one complete edit, which hosts need for recording
// automation. The value is expected in 0..1.
void setAsGesture (juce::RangedAudioParameter& parameter, float normalisedValue)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalisedValue);
    parameter.endChangeGesture();
}

// The button keeps only a pointer to the look, so the look has to stay alive until the destructor
// detaches it.
void styleToolButton (juce::TextButton& button, juce::Colour colour, juce::LookAndFeel& look)
{
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
    button.setColour (juce::TextButton::textColourOffId, colour);
    button.setColour (juce::TextButton::textColourOnId, colour.brighter (0.4f));
    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    button.setLookAndFeel (&look);
}
} // namespace

//==============================================================================
void PresetBar::ToolBtnLF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool isHighlighted, bool isDown)
{
    const auto c = button.findColour (juce::TextButton::textColourOffId);

    // The cast selects the 0..255 overload of withAlpha; the float overload would read these
    // numbers as 0..1.
    g.setColour (c.withAlpha ((juce::uint8) (isDown ? 46 : isHighlighted ? 31 : 15)));
    g.fillRect (button.getLocalBounds());
    g.setColour (c.withAlpha ((juce::uint8) (isDown ? 242 : isHighlighted ? 191 : 140)));
    g.drawRect (button.getLocalBounds().toFloat(), 1.0f);
}

juce::Font PresetBar::ToolBtnLF::getTextButtonFont (juce::TextButton&, int)
{
    return ZRFonts::mono (9.0f, true);
}

void PresetBar::ToolBtnLF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setFont (getTextButtonFont (button, button.getHeight()));
    g.setColour (button.findColour (juce::TextButton::textColourOffId));
    // Insets the text by 4 px at the sides and 1 px above and below. The jmax calls stop a very
    // small button from producing a negative size.
    g.drawText (button.getButtonText(),
                juce::Rectangle<float> (4.0f, 1.0f, (float) juce::jmax (0, button.getWidth() - 8),
                                        (float) juce::jmax (0, button.getHeight() - 2)),
                juce::Justification::centred, false);
}

//==============================================================================
PresetBar::PresetBar (RURoruduzAudioProcessor& p)
    : processor (p), presetBox (factoryPresetNames(), ZRColors::p22Cyan, "PRESET")
{
    addAndMakeVisible (presetBox);

    auto& state = processor.apvts.state;
    const auto name = state.getProperty (kPresetName).toString();
    // A state without this property yields 0, the first factory preset.
    const int index = (int) state.getProperty (kFactoryPresetIndex);

    // onChange is still empty: showing the restored selection applies nothing.
    presetBox.setSelectedIndex (juce::jlimit (0, juce::jmax (0, presetBox.items.size() - 1), index));

    // A user preset or imported file has no entry in the chooser, so its name is laid over the
    // selected factory entry.
    if (name.isNotEmpty())
        presetBox.setDisplayTextOverride (name);

    presetBox.onChange = [this] (int i) { applyFactoryPreset (i); };
    presetBox.onClickOverride = [this] { openPresetBrowser(); };

    styleToolButton (saveButton, ZRColors::ink, toolLF);
    styleToolButton (loadButton, ZRColors::ink, toolLF);
    saveButton.onClick = [this] { promptForPresetNameAndSave(); };
    loadButton.onClick = [this] { doLoad(); };
    addAndMakeVisible (saveButton);
    addAndMakeVisible (loadButton);
    saveButton.setTooltip ("Save as a named user preset; existing names receive a new numbered filename.");
    loadButton.setTooltip ("Import a preset file from disk.");

    // Without force, a baseline already in the state survives, so edits made before the editor was
    // reopened still show as modified.
    captureBaseline (false);
    refreshUserPresetList();
}

PresetBar::~PresetBar()
{
    saveButton.setLookAndFeel (nullptr);
    loadButton.setLookAndFeel (nullptr);
    // Destroying these removes them from the top-level component, which can outlive the bar.
    browser.reset();
    saveDialog.reset();
}

void PresetBar::paint (juce::Graphics&) {}

void PresetBar::resized()
{
    const int w = getWidth();
    // Sizes scale from a 1082 px wide strip: at 541 px the buttons are 50 px wide and the gaps 6
    // px.
    const int buttonWidth = juce::roundToInt ((float) w * 100.0f / 1082.0f);
    const int gap = juce::roundToInt ((float) w * 12.0f / 1082.0f);

    auto area = getLocalBounds();
    loadButton.setBounds (area.removeFromRight (buttonWidth));
    area.removeFromRight (gap);
    saveButton.setBounds (area.removeFromRight (buttonWidth));
    area.removeFromRight (gap);
    presetBox.setBounds (area);
}

//==============================================================================
void PresetBar::captureBaseline (bool force)
{
    auto& state = processor.apvts.state;

    if (! force && state.hasProperty (kBaseline))
        return;

    // The null undo manager keeps the baseline out of the undo history.
    state.setProperty (kBaseline, PresetBaseline::createBaselineJson (processor), nullptr);
}

juce::String PresetBar::curveFingerprint() const
{
    return PresetBaseline::curveFingerprint (processor);
}

void PresetBar::updateDirtyMark()
{
    const auto& state = processor.apvts.state;
    const auto json = state.getProperty (kBaseline).toString();

    // This runs on every timer tick, so the JSON is parsed again only when its text has changed.
    if (json != baselineJson)
    {
        baselineJson = json;
        baselineVar = PresetBaseline::parseBaseline (json);
    }

    const bool modified = PresetBaseline::differsFromBaseline (processor, baselineVar);

    auto name = state.getProperty (kPresetName).toString();
    if (name.isEmpty())
        name = presetBox.items[presetBox.getCurrentIndex()];

    // The mark exists only in the display text. The stored name stays without it, so marks can't
    // pile up.
    presetBox.setDisplayTextOverride (modified ? name + " *" : name);
}

void PresetBar::refreshUserPresetList()
{
    userPresetFiles.clear();
    userPresetFiles = PresetFiles::listUserPresets();
}

//==============================================================================
void PresetBar::applyFactoryPreset (int index)
{
    // The unsigned cast turns -1 into a huge number, so one comparison rejects both ends.
    if ((unsigned int) index >= (unsigned int) kFactoryPresets.size())
        return;

    // Defaults go in first, so a preset needs to list only what differs from them and nothing of
    // the previous sound remains. The cast skips parameters that have no range or ID.
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            if (! kKeptParameters.contains (ranged->paramID))
                setAsGesture (*ranged, ranged->getDefaultValue());

    const auto& preset = kFactoryPresets[(size_t) index];

    // Presets store plain values, while the host interface takes 0..1: on a linear 0..12 range, 3
    // becomes 0.25. The limit catches values outside the range, and unknown IDs are skipped.
    for (auto& [id, plainValue] : preset.values)
        if (auto* parameter = processor.apvts.getParameter (id))
            setAsGesture (*parameter, juce::jlimit (0.0f, 1.0f, parameter->convertTo0to1 (plainValue)));

    auto& state = processor.apvts.state;
    state.setProperty (kPresetName, preset.name, nullptr);
    state.setProperty (kFactoryPresetIndex, index, nullptr);

    // Clears a user preset's name, so the chooser shows its own selected entry again.
    presetBox.setDisplayTextOverride ({});
    presetBox.repaint();
    repaint();

    // Has to follow the parameter changes, or the new preset would be marked as modified straight
    // away.
    captureBaseline (true);

    if (onPresetLoaded != nullptr)
        onPresetLoaded();
}

void PresetBar::doLoad()
{
    const auto folder = PresetFiles::getPresetRootDir();
    if (! folder.exists())
        folder.createDirectory();

    // Held as a member because launchAsync() returns at once and the chooser has to live until its
    // callback.
    fileChooser = std::make_unique<juce::FileChooser> ("Load Dravex Preset", folder, "*.dravexpreset;*.xml", true,
                                                       false, nullptr);

    fileChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                              [safe = juce::Component::SafePointer<PresetBar> (this)] (const juce::FileChooser& chooser) {
                                  handleLoadResult (safe, chooser.getResult());
                              });
}

// Static, since there may be no bar left to call; in that case the result is dropped.
void PresetBar::handleLoadResult (juce::Component::SafePointer<PresetBar> bar, const juce::File& file)
{
    if (auto* b = bar.getComponent())
        b->loadChosenFile (file);
}

void PresetBar::loadChosenFile (const juce::File& file)
{
    if (file.getFullPathName().isEmpty())
        return;

    // A failed load leaves name and baseline as they were.
    if (! processor.loadPresetFromFile (file))
        return;

    // The prefix is what openPresetBrowser() later recognises a user preset by. A file from any
    // other folder gets its bare name.
    const bool isUserPreset = file.isAChildOf (PresetFiles::getUserPresetDir());
    finishUserPresetLoad ((isUserPreset ? PresetFiles::kUserPrefix : juce::String())
                          + file.getFileNameWithoutExtension());
}

// Shared by LOAD and the browser, after the file has loaded. The factory index in the state isn't
// touched.
void PresetBar::finishUserPresetLoad (const juce::String& name)
{
    juce::Component::SafePointer<PresetBar> safe (this);

    processor.apvts.state.setProperty (kPresetName, name, nullptr);
    presetBox.setDisplayTextOverride (name);
    captureBaseline (true);

    if (onPresetLoaded != nullptr)
        onPresetLoaded();

    // onPresetLoaded is foreign code that may have destroyed this bar, so members are used only
    // after this check.
    if (safe != nullptr)
        repaint();
}

//==============================================================================
void PresetBar::promptForPresetNameAndSave()
{
    if (saveDialog != nullptr)
    {
        saveDialog.reset();
        return;
    }

    auto dialog = std::make_unique<SavePresetDialog>();
    const juce::Component::SafePointer<PresetBar> safe (this);

    // The name is taken by value, so it stays valid when saveNamedPreset() destroys the dialog
    // that passed it.
    dialog->onSave = [safe] (juce::String name) {
        if (auto* bar = safe.getComponent())
            bar->saveNamedPreset (name);
    };
    dialog->onCancel = [safe] {
        if (auto* bar = safe.getComponent())
            bar->saveDialog.reset();
    };

    saveDialog = std::move (dialog);

    // Placed in the top-level component because the strip would clip it. In a window 1000 px wide,
    // a 300 px dialog starts at x 350.
    auto* top = getTopLevelComponent();
    saveDialog->setVisible (true);
    top->addChildComponent (*saveDialog);
    saveDialog->setTopLeftPosition ((top->getWidth() - saveDialog->getWidth()) / 2,
                                    (top->getHeight() - saveDialog->getHeight()) / 2);
    saveDialog->toFront (true);
}

void PresetBar::saveNamedPreset (const juce::String& name)
{
    const auto saved = PresetFiles::saveUserPreset (processor, name);

    // An empty File means nothing was saved: name and baseline stay, yet the dialog still closes.
    if (saved != juce::File())
    {
        // Taken from the file written, not from the typed name, because a name already in use gets
        // a number.
        const auto shownName = PresetFiles::kUserPrefix + saved.getFileNameWithoutExtension();

        refreshUserPresetList();
        processor.apvts.state.setProperty (kPresetName, shownName, nullptr);
        captureBaseline (true);
        presetBox.setDisplayTextOverride (shownName);
        repaint();
    }

    // Last: this destroys the dialog whose callback is running.
    saveDialog.reset();
}

//==============================================================================
void PresetBar::openPresetBrowser()
{
    if (browser != nullptr)
    {
        browser.reset();
        return;
    }

    refreshUserPresetList();

    const auto name = processor.apvts.state.getProperty (kPresetName).toString();
    auto category = PresetCategory::Default;

    // The prefix decides first, since the chooser's index still points to some factory preset
    // while a user preset is loaded.
    if (name.startsWith (PresetFiles::kUserPrefix))
        category = PresetCategory::User;
    else if (const int i = presetBox.getCurrentIndex(); i >= 0 && i < (int) kFactoryPresets.size())
        category = kFactoryPresets[(size_t) i].category;

    auto popup = std::make_unique<PresetBrowserPopup> (category, userPresetFiles,
                                                       name.replace (PresetFiles::kUserPrefix, {}));
    popup->setSize (260, 280);

    const juce::Component::SafePointer<PresetBar> safe (this);

    popup->onSelect = [safe] (const PresetBrowserPopup::Item& item) {
        auto* bar = safe.getComponent();
        if (bar == nullptr)
            return;

        // A negative index marks a user preset file; otherwise it is a position in the factory
        // table.
        if (item.factoryIndex < 0)
        {
            const auto file = item.file;

            // The file may have been deleted since the list was read.
            if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
                return;

            if (! bar->processor.loadPresetFromFile (file))
                return;

            bar->finishUserPresetLoad (PresetFiles::kUserPrefix + file.getFileNameWithoutExtension());
        }
        else
        {
            auto& box = bar->presetBox;
            // Goes through the chooser, whose onChange calls applyFactoryPreset(), so browser and
            // chooser share one path.
            box.setSelectedIndex (juce::jmin (item.factoryIndex, juce::jmax (0, box.items.size() - 1)));
        }
    };
    popup->onClose = [safe] {
        if (auto* bar = safe.getComponent())
            bar->closeBrowser();
    };

    browser = std::move (popup);

    auto* top = getTopLevelComponent();
    top->addAndMakeVisible (*browser);

    const auto anchor = presetBox.getScreenBounds();
    const auto topBounds = top->getScreenBounds();
    const int x0 = anchor.getX() - topBounds.getX();
    // Keeps 4 px free at either side, working in coordinates relative to the window. With a 260 px
    // popup in a 400 px window, an x0 of 200 becomes 136 and an x0 of 2 becomes 4.
    const int x = x0 < 4 ? 4 : juce::jmin (x0, topBounds.getWidth() - browser->getWidth() - 4);
    browser->setTopLeftPosition (x, anchor.getBottom() - topBounds.getY() + 2);
    browser->toFront (true);
}

// Also reached from the popup's own onClose, so nothing may use the popup after the reset.
void PresetBar::closeBrowser()
{
    browser.reset();
    presetBox.giveAwayKeyboardFocus();
}
