/*
 * Gives tests a way into a live editor. Static accessors hand out references to its controls, so a
 * test reads or changes the real object, and a harness creates the editor through a borrowed
 * processor and destroys it again. References obtained from either die with the editor at the next
 * open, close or harness destruction, and the processor must outlive the harness.
 */
#pragma once

#include "ui/editor/PluginEditor.h"

#include <memory>

using Editor = RURoruduzAudioProcessorEditor;

// Reaches the editor's members for tests.
struct EditorTestAccess
{
    static auto& knobs (Editor& e) { return e.knobs; }
    static auto& outGainKnob (Editor& e) { return e.outGainKnob; }
    static auto& monoButton (Editor& e) { return e.monoButton; }
    static auto& algoChooser (Editor& e) { return e.algoChooser; }
    static auto& sourceChooser (Editor& e) { return e.sourceChooser; }
    static auto& lfoRateChooser (Editor& e) { return e.lfoRateChooser; }
    static auto& lfoShapeChooser (Editor& e) { return e.lfoShapeChooser; }
    static auto& autoEqModeChooser (Editor& e) { return e.autoEqModeChooser; }
    static auto& presetBar (Editor& e) { return e.presetBar; }
    static auto& transferCurve (Editor& e) { return e.transferCurve; }
    static auto& inMeter (Editor& e) { return e.inMeter; }
    static auto& outMeter (Editor& e) { return e.outMeter; }
    static auto& clipMeter (Editor& e) { return e.clipMeter; }
    static auto& scMeter (Editor& e) { return e.scMeter; }
    static auto& settingsButton (Editor& e) { return e.settingsButton; }
    static auto& backButton (Editor& e) { return e.backButton; }
    static auto& oversampleChooser (Editor& e) { return e.oversampleChooser; }
    static auto& ballisticsChooser (Editor& e) { return e.ballisticsChooser; }
    static auto& dcBlockerToggle (Editor& e) { return e.dcBlockerToggle; }
    static auto& limiterToggle (Editor& e) { return e.limiterToggle; }
    static auto& autoGainToggle (Editor& e) { return e.autoGainToggle; }
    static auto& eqButton (Editor& e) { return e.eqButton; }
    static auto& autoEqButton (Editor& e) { return e.autoEqButton; }
    // The editor holds the overlay through a pointer, so this hands back the object it points to;
    // the pointer must be set.
    static auto& eqOverlay (Editor& e) { return *e.eqOverlay; }
    static auto& eqTypeButtons (Editor& e) { return e.eqTypeButtons; }
    static auto& eqTypeLook (Editor& e) { return e.eqTypeBtnLF; }
};

// Opens the processor's own editor and closes it the way a host does.
class EditorHarness
{
public:
    explicit EditorHarness (RURoruduzAudioProcessor& p) : processor (p) {}
    ~EditorHarness() { close(); }

    Editor& open()
    {
        // createEditorIfNeeded returns the active editor when there is one, so without this a
        // second open would reset the pointer to the object it already owns and delete it.
        close();
        editor.reset (dynamic_cast<Editor*> (processor.createEditorIfNeeded()));
        return *editor;
    }

    void close()
    {
        if (editor != nullptr)
        {
            // JUCE expects this call before the editor's destructor runs. The null test lets close
            // run twice, as when a test closes and the destructor follows.
            processor.editorBeingDeleted (editor.get());
            editor.reset();
        }
    }

    Editor* get() const { return editor.get(); }

private:
    RURoruduzAudioProcessor& processor;
    std::unique_ptr<Editor> editor;
};
