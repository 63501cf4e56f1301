/*
 * Tests the preset bar against a real processor in an off-screen window: choosing factory presets,
 * the " *" mark, the save dialog, loading files and the preset browser. The bar and the tests meet
 * in the processor's state tree, whose presetName, factoryPresetIndex and uiPresetBaseline
 * properties say what is selected and which values count as unchanged. Most tests build the bar
 * with makeBar, act on its parts directly, and then compare properties, parameter values, shown
 * text and the count of load callbacks. Properties meant to look restored must be set before
 * makeBar, because the bar reads them while it is built. Work that the popups post to the message
 * queue runs only when a test calls pumpPosted.
 */
#include "presets/PresetBar.h"
#include "presets/PresetBrowser.h"
#include "presets/PresetFiles.h"
#include "presets/PresetTestSupport.h"
#include "presets/SavePresetDialog.h"
#include "presets/factory/FactoryPresets.h"
#include "support/TestUtils.h"

#include <gtest/gtest.h>

using testutils::getParam;
using testutils::setParam;

namespace
{
// IDs of the parameters a factory preset leaves as they are, unless the preset lists the ID
// itself; the expected values in the factory preset test are built on this rule.
const juce::StringArray kKept { "oversampling", "mono", "meterballistics", "limiter", "dcblocker" };

// Counts host gestures and ignores plain value changes. A begin without its end leaves the two
// counts apart, so tests that apply a preset check both.
struct GestureCounter : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++begins; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++ends; }
    int begins = 0, ends = 0;
};

// Values come in the processor's own parameter order, so two snapshots can be compared with == and
// any change at all shows, without a tolerance.
std::vector<float> normalisedValues (RURoruduzAudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* p : processor.getParameters())
        values.push_back (p->getValue());
    return values;
}

// Every parameter away from its default, and a bent user curve.
void moveEverythingAway (RURoruduzAudioProcessor& processor)
{
    for (auto* p : processor.getParameters())
    {
        // The step of 0.4 goes towards the roomier side, so the result stays inside 0 to 1: a
        // default of 0.5 goes to 0.9, a default of 1 to 0.6.
        const float d = p->getDefaultValue();
        p->setValueNotifyingHost (d > 0.5f ? d - 0.4f : d + 0.4f);
    }
    const juce::ScopedLock lock (processor.curveLock);
    processor.userY[1] = -0.8f;
    processor.userCurvature[2] = 0.3f;
}

// Spelled out here instead of asking PresetFiles, so the tests hold the bar to a fixed folder
// below the user's documents.
juce::File userDir()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Dravex/Presets/User");
}

struct PresetBarFixture : ::testing::Test
{
    // The dialog's expected bounds further down are worked out from this size, so the two must
    // change together.
    PresetBarFixture() { window.setSize (1124, 781); }

    // Can be called again within a test: the new bar is built first and the old one is destroyed
    // when the pointer is assigned. Each new bar reads the state properties as they stand at that
    // moment.
    PresetBar& makeBar()
    {
        bar = std::make_unique<PresetBar> (processor);
        bar->onPresetLoaded = [this] { ++loadedCalls; };
        window.addAndMakeVisible (*bar);
        bar->setBounds (220, 60, 648, 30);
        return *bar;
    }

    juce::var property (const char* name) const { return processor.apvts.state.getProperty (name); }
    // The text laid over the chooser's own item. It is empty after a factory preset is applied,
    // until the next tick fills it in.
    juce::String shown() const { return bar->getPresetBox().displayTextOverride; }
    // Refreshes the mark by hand and returns the resulting text, so a test need not wait for the
    // bar to do it.
    juce::String tick()
    {
        bar->updateDirtyMark();
        return shown();
    }

    // Members are destroyed in reverse order, so the bar goes before the window it sits in and the
    // processor it works on. Keep the bar declared after both.
    RURoruduzAudioProcessor processor;
    juce::Component window;
    std::unique_ptr<PresetBar> bar;
    int loadedCalls = 0;
};
} // namespace

//==============================================================================
TEST_F (PresetBarFixture, FreshProcessorShowsInitAndChangesNothing)
{
    GestureCounter gestures;
    processor.addListener (&gestures);
    const auto before = normalisedValues (processor);

    makeBar();

    EXPECT_EQ (bar->getPresetBox().getCurrentIndex(), 0);
    // Valid indices therefore run from 0 to 138; the clamping, wrap-around and out-of-range tests
    // below rely on these limits.
    EXPECT_EQ (bar->getPresetBox().items.size(), 139);
    EXPECT_EQ (bar->getPresetBox().items[0], "Init");
    EXPECT_EQ (shown(), "");
    EXPECT_EQ (normalisedValues (processor), before);
    EXPECT_EQ (gestures.begins, 0);
    EXPECT_EQ (loadedCalls, 0);
    // With no baseline in the state, building the bar stores one. The name is left unset, and tick
    // then falls back on the chooser's item, "Init".
    EXPECT_TRUE (processor.apvts.state.hasProperty ("uiPresetBaseline"));
    EXPECT_FALSE (processor.apvts.state.hasProperty ("presetName"));
    EXPECT_TRUE (userDir().isDirectory());
    EXPECT_EQ (bar->getSaveButton().getButtonText(), "SAVE");
    EXPECT_EQ (bar->getLoadButton().getButtonText(), "LOAD");
    EXPECT_EQ (bar->getLoadButton().getTooltip(), "Import a preset file from disk.");

    EXPECT_EQ (tick(), "Init");
    setParam (processor, "drive", 3.0f);
    EXPECT_EQ (tick(), "Init *");
    processor.removeListener (&gestures);
}

// Whatever the state holds as an index must end up inside the bank: 200 is held at 138, -3 at 0,
// the text "12" counts as 12 and "junk" as 0. A stored name only decides the text and does not
// move the selection. None of this may touch a parameter or report a load.
TEST_F (PresetBarFixture, RestoredPropertiesSelectAndName)
{
    struct Case
    {
        juce::var index;
        juce::var name;
        int expectedIndex;
        juce::String expectedShown;
    };
    const Case cases[] {
        { 200, {}, 138, "" },
        { -3, {}, 0, "" },
        { "12", {}, 12, "" },
        { "junk", {}, 0, "" },
        { 7, "USER / X", 7, "USER / X" },
    };

    for (auto& c : cases)
    {
        processor.apvts.state.setProperty ("factoryPresetIndex", c.index, nullptr);
        // A void name stands for a state without the property, so a name left by an earlier case
        // has to be removed, not set to an empty value.
        if (c.name.isVoid())
            processor.apvts.state.removeProperty ("presetName", nullptr);
        else
            processor.apvts.state.setProperty ("presetName", c.name, nullptr);

        const auto before = normalisedValues (processor);
        // Built only now, after both properties are in place, since it is the construction that
        // reads them.
        makeBar();
        EXPECT_EQ (bar->getPresetBox().getCurrentIndex(), c.expectedIndex) << c.index.toString();
        EXPECT_EQ (shown(), c.expectedShown);
        EXPECT_EQ (normalisedValues (processor), before);
        EXPECT_EQ (loadedCalls, 0);
    }
}

// A baseline property that already exists is left as it stands when the bar is built. Replacing it
// would make the current values count as unchanged and lose what the stored state had to say.
TEST_F (PresetBarFixture, StoredBaselineIsKept)
{
    processor.apvts.state.setProperty ("uiPresetBaseline", "", nullptr);
    makeBar();
    EXPECT_EQ (property ("uiPresetBaseline").toString(), "");
    setParam (processor, "drive", 3.0f);
    EXPECT_EQ (tick(), "Init"); // an empty baseline never marks
}

// Buttons and gaps shrink with the width, in proportion to 100 and 12 pixels at 1082. At 648 the
// button is 648 * 100 / 1082 = 59.9, so 60, and the gap 7.2, so 7: LOAD starts at 588, SAVE at 588
// - 7 - 60 = 521, and the chooser gets the 514 that remain. At width 0 everything collapses to
// zero width, not to a negative one.
TEST_F (PresetBarFixture, LayoutFollowsTheWidth)
{
    makeBar();
    struct Case
    {
        int width;
        juce::Rectangle<int> load, save, box;
    };
    const Case cases[] {
        { 1082, { 982, 0, 100, 30 }, { 870, 0, 100, 30 }, { 0, 0, 858, 30 } },
        { 648, { 588, 0, 60, 30 }, { 521, 0, 60, 30 }, { 0, 0, 514, 30 } },
        { 50, { 45, 0, 5, 30 }, { 39, 0, 5, 30 }, { 0, 0, 38, 30 } },
        { 0, { 0, 0, 0, 30 }, { 0, 0, 0, 30 }, { 0, 0, 0, 30 } },
    };
    for (auto& c : cases)
    {
        bar->setSize (c.width, 30);
        EXPECT_EQ (bar->getLoadButton().getBounds(), c.load) << c.width;
        EXPECT_EQ (bar->getSaveButton().getBounds(), c.save) << c.width;
        EXPECT_EQ (bar->getPresetBox().getBounds(), c.box) << c.width;
    }
}

TEST_F (PresetBarFixture, ToolButtonsDrawFromTheirTextColour)
{
    makeBar();
    auto& button = bar->getSaveButton();
    button.setSize (60, 30);
    const auto ink = button.findColour (juce::TextButton::textColourOffId);
    EXPECT_EQ (button.findColour (juce::TextButton::textColourOnId), ink.brighter (0.4f));

    // The cast to a reference throws if the button has some other look, so the test fails here and
    // not in the drawing checks.
    auto& look = dynamic_cast<PresetBar::ToolBtnLF&> (button.getLookAndFeel());
    // Each row gives the highlighted and down flags, then the alpha of the fill and of the
    // outline. Down wins over highlighted, which is why the last two rows expect the same numbers.
    const std::tuple<bool, bool, int, int> cases[] { { false, false, 15, 140 }, { true, false, 31, 191 },
                                                     { false, true, 46, 242 }, { true, true, 46, 242 } };
    for (auto& [highlighted, down, fillAlpha, lineAlpha] : cases)
    {
        // The image starts out transparent, so the alpha read back is what the button drew and
        // nothing else.
        juce::Image image (juce::Image::ARGB, 60, 30, true);
        juce::Graphics g (image);
        look.drawButtonBackground (g, button, juce::Colours::red, highlighted, down);
        // The centre pixel lies clear of the outline and shows the fill alone. The left edge pixel
        // below has both layers: for the first row 140 + 15 * (255 - 140) / 255 gives 146, with
        // one step allowed for rounding.
        EXPECT_EQ (image.getPixelAt (30, 15).getAlpha(), fillAlpha) << highlighted << down;
        // The outline is drawn over the fill.
        EXPECT_NEAR (image.getPixelAt (0, 15).getAlpha(), lineAlpha + fillAlpha * (255 - lineAlpha) / 255, 1)
            << highlighted << down;
    }

    // Six pixels wide: no room for text.
    button.setSize (6, 30);
    // Starts transparent, so a single pixel of text would show up as a non-zero alpha.
    juce::Image image (juce::Image::ARGB, 6, 30, true);
    juce::Graphics g (image);
    look.drawButtonText (g, button, false, false);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0);
}

//==============================================================================
TEST_F (PresetBarFixture, FactoryPresetResetsAllButTheKeptParameters)
{
    makeBar();

    // Marks one entry of the active sample table, to prove later that applying a preset leaves a
    // loaded sample alone.
    processor.sampleLUT[processor.sampleLUTActive.load()][100] = 0.25f;
    processor.sampleLoaded = true;

    // Pairs of a preset index and the number of gestures that applying it must produce.
    for (auto [index, expectedGestures] : { std::pair { 0, 77 }, { 5, 68 }, { 13, 76 }, { 136, 76 } })
    {
        // Done again in every round: the preset before has just reset most values, and a parameter
        // already at its default could not show whether this preset resets it.
        moveEverythingAway (processor);
        const auto before = normalisedValues (processor);
        const auto curveBefore = bar->curveFingerprint();
        // Listens only while the preset is applied, so that nothing done before or after the
        // selection can enter the counts.
        GestureCounter gestures;
        processor.addListener (&gestures);
        loadedCalls = 0;

        bar->getPresetBox().setSelectedIndex (index);
        processor.removeListener (&gestures);

        const auto& preset = kFactoryPresets[(size_t) index];
        EXPECT_EQ (gestures.begins, expectedGestures) << index;
        EXPECT_EQ (gestures.ends, expectedGestures) << index;

        int i = 0;
        for (auto* p : processor.getParameters())
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
            // Starts from the old value for a kept parameter and from the default for the others.
            // The preset's own entry comes after and overrides both, so a preset can still set a
            // kept parameter by naming it. Its plain value is converted and held within 0 to 1.
            float expected = kKept.contains (ranged->paramID) ? before[(size_t) i] : ranged->getDefaultValue();
            for (auto& [id, value] : preset.values)
                if (id == ranged->paramID)
                    expected = juce::jlimit (0.0f, 1.0f, ranged->convertTo0to1 (value));
            EXPECT_NEAR (ranged->getValue(), expected, 1.0e-6f) << index << " " << ranged->paramID;
            ++i;
        }

        EXPECT_EQ (bar->curveFingerprint(), curveBefore);
        EXPECT_TRUE (processor.sampleLoaded.load());
        EXPECT_EQ (processor.sampleLUT[processor.sampleLUTActive.load()][100].load(), 0.25f);
        EXPECT_EQ (property ("presetName").toString(), preset.name);
        // The type matters as well as the value: a number stored as text would pass the cast on
        // the next line.
        EXPECT_TRUE (property ("factoryPresetIndex").isInt());
        EXPECT_EQ ((int) property ("factoryPresetIndex"), index);
        // Applying clears the override text, and the next tick puts the preset's name there
        // without a mark.
        EXPECT_EQ (shown(), "");
        EXPECT_EQ (loadedCalls, 1);
        EXPECT_EQ (tick(), preset.name);
    }

    // Preset 5 leaves the common parameters it does not name at their defaults.
    bar->getPresetBox().setSelectedIndex (5);
    EXPECT_FLOAT_EQ (getParam (processor, "attack"), 10.0f);
    EXPECT_FLOAT_EQ (getParam (processor, "release"), 80.0f);
    EXPECT_FLOAT_EQ (getParam (processor, "eqenabled"), 0.0f);
}

// Indices outside the bank are ignored altogether: no gesture, no property, no callback, and even
// the text over the chooser stays. 139 is the first index past the end, as the bank stops at 138.
TEST_F (PresetBarFixture, IndexOutsideTheBankChangesNothing)
{
    makeBar();
    setParam (processor, "drive", 7.0f);
    bar->getPresetBox().setDisplayTextOverride ("kept");
    const auto before = normalisedValues (processor);
    // A real copy is needed. A plain ValueTree assignment refers to the same data and would
    // compare equal whatever happened to it.
    const auto state = processor.apvts.state.createCopy();
    GestureCounter gestures;
    processor.addListener (&gestures);

    for (int index : { -1, 139, std::numeric_limits<int>::min() })
        bar->applyFactoryPreset (index);

    processor.removeListener (&gestures);
    EXPECT_EQ (gestures.begins, 0);
    EXPECT_EQ (normalisedValues (processor), before);
    EXPECT_TRUE (processor.apvts.state.isEquivalentTo (state));
    EXPECT_EQ (shown(), "kept");
    EXPECT_EQ (loadedCalls, 0);
}

// The steps go from 0 to 1, back to 0, on past the start to 138, and with the right arrow key past
// the end to 0 again. Each of the four steps applies its preset, hence four callbacks.
TEST_F (PresetBarFixture, ArrowsStepThroughTheBankWithWrapAround)
{
    makeBar();
    auto& box = bar->getPresetBox();

    box.nextButton.onClick();
    EXPECT_EQ (property ("presetName").toString(), kFactoryPresets[1].name);
    box.prevButton.onClick();
    box.prevButton.onClick();
    EXPECT_EQ ((int) property ("factoryPresetIndex"), 138);
    EXPECT_EQ (property ("presetName").toString(), kFactoryPresets[138].name);
    box.keyPressed (presettest::key (juce::KeyPress::rightKey));
    EXPECT_EQ ((int) property ("factoryPresetIndex"), 0);
    EXPECT_EQ (loadedCalls, 4);
}

TEST_F (PresetBarFixture, ReapplyingClearsTheMark)
{
    makeBar();
    bar->getPresetBox().setSelectedIndex (3);
    setParam (processor, "drive", 30.0f);
    EXPECT_EQ (tick(), kFactoryPresets[3].name + " *");
    // The index is already selected, yet selecting it must still apply the preset; a chooser that
    // skipped equal indices would leave the changed drive and its mark in place.
    bar->getPresetBox().setSelectedIndex (3);
    EXPECT_EQ (tick(), kFactoryPresets[3].name);
}

//==============================================================================
TEST_F (PresetBarFixture, MarkFollowsParametersAndCurve)
{
    makeBar();
    bar->getPresetBox().setSelectedIndex (1);
    const auto name = kFactoryPresets[1].name;
    auto* wetdry = processor.apvts.getParameter ("wetdry");

    struct Case
    {
        const char* what;
        std::function<void()> change, revert;
        bool marks;
    };
    // Taken as the normalised value, since the smallest step below is made in that scale: 0.000009
    // is just under the 1e-5 that would count as a change.
    const float wet = wetdry->getValue();
    // The meter speed is one of the kept parameters and does not count towards the mark. Adding
    // and then subtracting a step may not give back the very same float, but what remains is far
    // below the tolerance, so the mark must go away.
    const Case cases[] {
        { "drive step", [&] { setParam (processor, "drive", getParam (processor, "drive") + 0.1f); },
          [&] { setParam (processor, "drive", getParam (processor, "drive") - 0.1f); }, true },
        { "meter speed", [&] { setParam (processor, "meterballistics", 1.0f); },
          [&] { setParam (processor, "meterballistics", 0.0f); }, false },
        { "below 1e-5", [&] { wetdry->setValueNotifyingHost (wet - 0.000009f); }, [&] { wetdry->setValueNotifyingHost (wet); }, false },
        { "curve point by 1e-3", [&] { processor.userX[2] += 0.001f; }, [&] { processor.userX[2] -= 0.001f; }, true },
    };
    // Each change is undone and checked before the next case, so every case starts from an
    // unmarked preset.
    for (auto& c : cases)
    {
        c.change();
        EXPECT_EQ (tick(), c.marks ? name + " *" : name) << c.what;
        c.revert();
        EXPECT_EQ (tick(), name) << c.what;
    }
}

TEST_F (PresetBarFixture, MarkSurvivesSavingAndRestoringTheState)
{
    makeBar();
    bar->getPresetBox().setSelectedIndex (4);
    setParam (processor, "drive", 33.0f);
    EXPECT_EQ (tick(), kFactoryPresets[4].name + " *");

    juce::MemoryBlock blob;
    processor.getStateInformation (blob);

    // The baseline travels inside the saved state. The second bar must take it from there: if it
    // stored a new one from the restored values, the drive of 33 would count as unchanged and the
    // mark would be lost.
    RURoruduzAudioProcessor restored;
    restored.setStateInformation (blob.getData(), (int) blob.getSize());
    PresetBar restoredBar (restored);
    EXPECT_EQ (restoredBar.getPresetBox().getCurrentIndex(), 4);
    restoredBar.updateDirtyMark();
    EXPECT_EQ (restoredBar.getPresetBox().displayTextOverride, kFactoryPresets[4].name + " *");
}

TEST_F (PresetBarFixture, RestoredStateWithoutBaselineNeverMarks)
{
    makeBar();
    bar->getPresetBox().setSelectedIndex (2);

    // No bar was ever built on this processor, so its state has a name but no baseline. Restoring
    // it drops the baseline that the live bar had stored.
    RURoruduzAudioProcessor other;
    other.apvts.state.setProperty ("presetName", "Elsewhere", nullptr);
    juce::MemoryBlock blob;
    other.getStateInformation (blob);
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
    ASSERT_FALSE (processor.apvts.state.hasProperty ("uiPresetBaseline"));

    setParam (processor, "drive", 20.0f);
    // Both a parameter and the curve differ now, yet with nothing to compare them to the name
    // stays plain. The bar must not invent a baseline on a tick.
    processor.userY[1] = 0.9f;
    EXPECT_EQ (tick(), "Elsewhere");
}

// The first two texts nest 40000 levels deep and are never closed, which could exhaust the stack
// of a recursive reader. The third is well-formed JSON and stands out only by its length of over
// 70000 characters. All of them must act like a missing baseline, so the changed drive brings no
// mark.
TEST_F (PresetBarFixture, HostileBaselineNeverMarksAndNeverCrashes)
{
    makeBar();
    setParam (processor, "drive", 20.0f);

    for (auto& json : { juce::String::repeatedString ("[", 40000),
                        "{\"drive\":" + juce::String::repeatedString ("{\"a\":", 40000),
                        "{\"drive\":0.9,\"pad\":\"" + juce::String::repeatedString ("x", 70000) + "\"}" })
    {
        processor.apvts.state.setProperty ("uiPresetBaseline", json, nullptr);
        EXPECT_EQ (tick(), "Init") << json.substring (0, 20);
    }
}

//==============================================================================
namespace
{
// SAVE is a toggle, so no dialog may be open when this is called, or the click would close it. The
// returned reference holds only until the dialog closes.
SavePresetDialog& openDialog (PresetBar& bar)
{
    bar.getSaveButton().onClick();
    auto* dialog = bar.getSaveDialog();
    jassert (dialog != nullptr);
    return *dialog;
}

// A successful commit closes the dialog, and so does a failed write, so the dialog reference must
// not be used after it.
void saveAs (PresetBar& bar, const juce::String& name)
{
    auto& dialog = openDialog (bar);
    dialog.getNameEditor().setText (name, false);
    dialog.commit();
}
} // namespace

TEST_F (PresetBarFixture, DialogOpensCentredAndToggles)
{
    makeBar();
    auto& dialog = openDialog (*bar);

    EXPECT_EQ (dialog.getParentComponent(), &window);
    // The last child is the frontmost one, so the dialog lies above the bar.
    EXPECT_EQ (window.getIndexOfChildComponent (&dialog), window.getNumChildComponents() - 1);
    // Centred in the 1124 by 781 window: (1124 - 300) / 2 = 412 and (781 - 130) / 2 = 325 after
    // dropping the half.
    EXPECT_EQ (dialog.getBounds(), juce::Rectangle<int> (412, 325, 300, 130));
    EXPECT_TRUE (dialog.isVisible());
    EXPECT_EQ (dialog.getNameEditor().getText(), "MyPreset");

    bar->getSaveButton().onClick();
    EXPECT_EQ (bar->getSaveDialog(), nullptr);
    EXPECT_EQ (window.getNumChildComponents(), 1);

    // Escape, CANCEL and a press outside all close it without saving.
    openDialog (*bar).keyPressed (presettest::key (juce::KeyPress::escapeKey));
    EXPECT_EQ (bar->getSaveDialog(), nullptr);
    openDialog (*bar).getCancelButton().onClick();
    EXPECT_EQ (bar->getSaveDialog(), nullptr);
    // A press outside only posts the cancel. The dialog is therefore still there on the next line
    // and goes away once the queue has run.
    openDialog (*bar).mouseDown (presettest::mouseEventOn (bar->getPresetBox(), { 100.0f, 5.0f }));
    EXPECT_NE (bar->getSaveDialog(), nullptr);
    testutils::pumpPosted();
    EXPECT_EQ (bar->getSaveDialog(), nullptr);

    // Spaces only are refused and the dialog stays.
    openDialog (*bar).getNameEditor().setText ("   ", false);
    bar->getSaveDialog()->keyPressed (presettest::key (juce::KeyPress::returnKey));
    EXPECT_NE (bar->getSaveDialog(), nullptr);
    EXPECT_TRUE (bar->getUserPresetFiles().isEmpty());
    EXPECT_TRUE (userDir().findChildFiles (juce::File::findFiles, false).isEmpty());
}

// A real click on SAVE with the dialog open arrives twice: as a press outside the dialog, which
// posts a cancel, and as the button's own click, which toggles. Either may take effect first, so
// both orders are played through here.
TEST_F (PresetBarFixture, SaveButtonWhileTheDialogIsOpen)
{
    makeBar();
    auto pressSave = [this] {
        if (auto* dialog = bar->getSaveDialog())
            dialog->mouseDown (presettest::mouseEventOn (bar->getSaveButton(), { 5.0f, 5.0f }));
    };

    // The click follows the press at once: the toggle closes the dialog, the posted cancel finds nothing.
    openDialog (*bar);
    pressSave();
    bar->getSaveButton().onClick();
    EXPECT_EQ (bar->getSaveDialog(), nullptr);
    testutils::pumpPosted();
    EXPECT_EQ (bar->getSaveDialog(), nullptr);

    // The posted cancel runs first: the click then opens a fresh dialog.
    openDialog (*bar).getNameEditor().setText ("changed", false);
    pressSave();
    testutils::pumpPosted();
    EXPECT_EQ (bar->getSaveDialog(), nullptr);
    bar->getSaveButton().onClick();
    ASSERT_NE (bar->getSaveDialog(), nullptr);
    // The default name instead of "changed" shows that this is a new dialog and not the earlier
    // one brought back.
    EXPECT_EQ (bar->getSaveDialog()->getNameEditor().getText(), "MyPreset");
}

TEST_F (PresetBarFixture, SavingNamesTheFileAndClearsTheMark)
{
    makeBar();
    bar->getPresetBox().setSelectedIndex (6);
    setParam (processor, "drive", 17.0f);
    EXPECT_EQ (tick(), kFactoryPresets[6].name + " *");
    // Selecting the preset above counted as a load. Starting again from 0 lets the check below
    // show that saving does not.
    loadedCalls = 0;

    saveAs (*bar, "  Bass ");
    EXPECT_EQ (bar->getSaveDialog(), nullptr);
    EXPECT_EQ (window.getNumChildComponents(), 1);
    EXPECT_EQ (property ("presetName").toString(), "USER / Bass");
    // Only the name changes on saving. The chooser stays on preset 6, so the arrows carry on from
    // there.
    EXPECT_EQ ((int) property ("factoryPresetIndex"), 6);
    EXPECT_EQ (shown(), "USER / Bass");
    EXPECT_EQ (tick(), "USER / Bass");
    EXPECT_EQ (loadedCalls, 0);
    ASSERT_EQ (bar->getUserPresetFiles().size(), 1);

    // The file carries the state from before the save: the factory name and its baseline.
    const auto file = bar->getUserPresetFiles()[0];
    EXPECT_EQ (file, userDir().getChildFile ("Bass.dravexpreset"));
    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getFirstChildElement()->getStringAttribute ("presetName"), kFactoryPresets[6].name);

    // A taken name gets a number instead of overwriting the file, so the second "Bass" becomes
    // "Bass2".
    saveAs (*bar, "Bass");
    EXPECT_EQ (shown(), "USER / Bass2");
    saveAs (*bar, "a/b:c");
    EXPECT_EQ (shown(), "USER / abc");
    // Both characters are dropped, which leaves an empty name and a file called just
    // ".dravexpreset". Its only dot comes first, so the whole of it is taken as the name. The
    // second time the number is put before the extension, giving "2.dravexpreset" and the name
    // "2".
    saveAs (*bar, "::");
    EXPECT_EQ (shown(), "USER / .dravexpreset");
    saveAs (*bar, "::");
    EXPECT_EQ (shown(), "USER / 2");
    EXPECT_EQ (bar->getUserPresetFiles().size(), 5);
}

TEST_F (PresetBarFixture, FailedSaveChangesNothingButClosesTheDialog)
{
    makeBar();
    bar->getPresetBox().setSelectedIndex (2);
    setParam (processor, "drive", 17.0f);
    tick();
    const auto baseline = property ("uiPresetBaseline").toString();

    // Removes the whole Dravex folder below the documents and puts a plain file in its place, so
    // the preset folder cannot be created again and the write has to fail.
    userDir().getParentDirectory().getParentDirectory().deleteRecursively();
    ASSERT_TRUE (userDir().getParentDirectory().getParentDirectory().replaceWithText ("file"));

    saveAs (*bar, "Bass");
    EXPECT_EQ (bar->getSaveDialog(), nullptr);
    EXPECT_EQ (property ("presetName").toString(), kFactoryPresets[2].name);
    // An unchanged baseline is what keeps the mark below: after a failed save the drive of 17
    // still counts as an unsaved change.
    EXPECT_EQ (property ("uiPresetBaseline").toString(), baseline);
    EXPECT_EQ (tick(), kFactoryPresets[2].name + " *");
}

// The dialog and the browser are children of the window, not of the bar, so the window would keep
// them if the bar did not remove them itself. The three children are the bar and its two popups.
TEST_F (PresetBarFixture, DestroyingTheBarClosesItsPopups)
{
    makeBar();
    openDialog (*bar);
    bar->openPresetBrowser();
    EXPECT_EQ (window.getNumChildComponents(), 3);
    bar.reset();
    EXPECT_EQ (window.getNumChildComponents(), 0);
    // The browser registers its global mouse listener through the message queue. Running the queue
    // now, with the bar and popups gone, shows that what was posted copes with that.
    testutils::pumpPosted();
}

//==============================================================================
namespace
{
// A preset file with the processor's state, edited by the caller.
juce::File writePreset (RURoruduzAudioProcessor& source, const juce::File& file,
                        const std::function<void (juce::XmlElement&)>& edit = {})
{
    auto document = PresetFiles::createPresetDocument (source, file.getFileNameWithoutExtension());
    // The edit works on the finished document, so a test can spoil one attribute and leave the
    // rest as a normal save would write it.
    if (edit)
        edit (*document);
    file.getParentDirectory().createDirectory();
    document->writeTo (file);
    return file;
}
} // namespace

// Files in the user folder get the "USER / " prefix, also those in a folder below it, whose own
// name is left out. Files from elsewhere go by their bare name. Only the last extension is cut
// off, so "a.b.dravexpreset" becomes "a.b".
TEST_F (PresetBarFixture, LoadNamesTheFileByWhereItLies)
{
    makeBar();
    RURoruduzAudioProcessor source;
    setParam (source, "drive", 21.0f);
    setParam (source, "oversampling", 3.0f);
    setParam (source, "limiter", 0.0f);

    const auto elsewhere = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("elsewhere");
    const std::pair<juce::File, juce::String> cases[] {
        { userDir().getChildFile ("Crunch.dravexpreset"), "USER / Crunch" },
        { userDir().getChildFile ("Sub/Deep.dravexpreset"), "USER / Deep" },
        { elsewhere.getChildFile ("a.b.dravexpreset"), "a.b" },
    };

    for (auto& [file, expected] : cases)
    {
        writePreset (source, file);
        // Moved away first, so the 21 checked below can only have come from this file and not from
        // the round before.
        setParam (processor, "drive", 0.0f);
        loadedCalls = 0;

        bar->loadChosenFile (file);
        EXPECT_EQ (property ("presetName").toString(), expected);
        EXPECT_EQ (shown(), expected);
        EXPECT_EQ (loadedCalls, 1);
        EXPECT_FLOAT_EQ (getParam (processor, "drive"), 21.0f);
        EXPECT_FLOAT_EQ (getParam (processor, "oversampling"), 3.0f); // a file sets the kept ones too
        EXPECT_FLOAT_EQ (getParam (processor, "limiter"), 0.0f);
        // No mark here means that loading also stored a new baseline from the file's values.
        EXPECT_EQ (tick(), expected);
    }

    // A bare state element is accepted and named after the file.
    const auto bare = elsewhere.getChildFile ("Bare.xml");
    juce::MemoryBlock blob;
    source.getStateInformation (blob);
    juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize())->writeTo (bare);
    bar->loadChosenFile (bare);
    EXPECT_EQ (shown(), "Bare");

    // Afterwards the arrows move on from the chooser's own selection.
    bar->getPresetBox().setSelectedIndex (9);
    bar->loadChosenFile (cases[0].first);
    bar->getPresetBox().nextButton.onClick();
    EXPECT_EQ ((int) property ("factoryPresetIndex"), 10);
}

TEST_F (PresetBarFixture, RefusedLoadsChangeNothing)
{
    makeBar();
    bar->getPresetBox().setSelectedIndex (3);
    setParam (processor, "drive", 12.0f);
    RURoruduzAudioProcessor source;
    setParam (source, "drive", 30.0f);

    const auto dir = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("refused");
    const auto version = [] (const char* v) {
        return [v] (juce::XmlElement& root) { root.setAttribute ("formatVersion", v); };
    };
    // An empty path, a missing file, and three files with one bad attribute each. 4294967297 is
    // 2^32 + 1 and would pass for version 1 if it were cut to 32 bits. 1e999 is too large for a
    // floating-point number and reads as infinity.
    const juce::File cases[] {
        {},
        dir.getChildFile ("missing.dravexpreset"),
        writePreset (source, dir.getChildFile ("v2.dravexpreset"), version ("2")),
        writePreset (source, dir.getChildFile ("huge.dravexpreset"), version ("4294967297")),
        writePreset (source, dir.getChildFile ("nonfinite.dravexpreset"), [] (juce::XmlElement& root) {
            root.getFirstChildElement()->getChildByAttribute ("id", "drive")->setAttribute ("value", "1e999");
        }),
    };

    const auto before = normalisedValues (processor);
    const auto state = processor.apvts.state.createCopy();
    for (auto& file : cases)
    {
        bar->loadChosenFile (file);
        EXPECT_EQ (normalisedValues (processor), before) << file.getFileName();
        EXPECT_TRUE (processor.apvts.state.isEquivalentTo (state)) << file.getFileName();
        EXPECT_EQ (shown(), "") << file.getFileName();
        EXPECT_EQ (loadedCalls, 1) << file.getFileName(); // the factory apply only
    }
    // Comes after the loop because a tick fills in the text that the loop expects to find empty.
    EXPECT_EQ (tick(), kFactoryPresets[3].name + " *");
}

// The result of a file chooser can arrive after the bar is gone. The handler is therefore static
// and takes a SafePointer, which turns null when the bar is deleted; the second call must then
// leave the processor alone.
TEST_F (PresetBarFixture, LoadResultForAGoneBarIsIgnored)
{
    makeBar();
    RURoruduzAudioProcessor source;
    setParam (source, "drive", 30.0f);
    const auto file = writePreset (source, userDir().getChildFile ("Late.dravexpreset"));

    juce::Component::SafePointer<PresetBar> safe (bar.get());
    PresetBar::handleLoadResult (safe, file);
    EXPECT_EQ (shown(), "USER / Late");

    setParam (processor, "drive", 0.0f);
    bar.reset();
    PresetBar::handleLoadResult (safe, file);
    EXPECT_FLOAT_EQ (getParam (processor, "drive"), 0.0f);
}

//==============================================================================
TEST_F (PresetBarFixture, BrowserOpensOnTheCurrentPresetsTab)
{
    makeBar();
    const auto dir = PresetFiles::getUserPresetDir();
    RURoruduzAudioProcessor source;
    for (auto name : { "Alpha", "Init", "Zed" })
        writePreset (source, dir.getChildFile (juce::String (name) + ".dravexpreset"));

    struct Case
    {
        juce::var presetName;
        int chooserIndex;
        PresetCategory tab;
        juce::String current;
    };
    // A "USER / " name opens the User tab and is looked up without its prefix. "Outside" keeps its
    // name while the tab is Noise at chooser index 8, and a state with no name still gets a tab,
    // Sidechain at index 30, with nothing marked as current.
    const Case cases[] {
        { "USER / Zed", 0, PresetCategory::User, "Zed" },
        { "Tube / Mix Warmth", 136, PresetCategory::Default, "Tube / Mix Warmth" },
        { "Outside", 8, PresetCategory::Noise, "Outside" },
        { {}, 30, PresetCategory::Sidechain, "" },
    };
    for (auto& c : cases)
    {
        // Set directly, since setSelectedIndex would apply the preset and overwrite the presetName
        // that the case is about.
        bar->getPresetBox().localIndex = c.chooserIndex;
        if (c.presetName.isVoid())
            processor.apvts.state.removeProperty ("presetName", nullptr);
        else
            processor.apvts.state.setProperty ("presetName", c.presetName, nullptr);

        bar->openPresetBrowser();
        auto* popup = bar->getBrowser();
        ASSERT_NE (popup, nullptr);
        EXPECT_EQ (popup->getCategory(), c.tab) << c.presetName.toString();
        EXPECT_EQ (popup->getCurrentName(), c.current);
        EXPECT_EQ (popup->getWidth(), 260);
        EXPECT_EQ (popup->getHeight(), 280);
        EXPECT_EQ (popup->getParentComponent(), &window);

        bar->openPresetBrowser(); // second click closes
        EXPECT_EQ (bar->getBrowser(), nullptr);
    }

    // The USER tab lists the folder as it is at opening.
    processor.apvts.state.setProperty ("presetName", "USER / Zed", nullptr);
    bar->openPresetBrowser();
    juce::StringArray names;
    for (auto& item : bar->getBrowser()->getList().items)
        names.add (item.name);
    EXPECT_EQ (names, juce::StringArray ({ "Alpha", "Init", "Zed" }));
}

// The browser keeps 4 pixels from the window's sides: with a width of 260 its furthest x is 600 -
// 260 - 4 = 336, and anything left of 4 is moved to 4. Between those it lines up with the bar. Its
// y is 40 + 30 plus a gap of 2.
TEST_F (PresetBarFixture, BrowserIsPlacedUnderTheChooserInsideTheWindow)
{
    makeBar();
    window.setSize (600, 400);
    const std::pair<int, int> cases[] { { 500, 336 }, { -10, 4 }, { 3, 4 }, { 4, 4 }, { 100, 100 } };
    for (auto& [barX, expectedX] : cases)
    {
        bar->setBounds (barX, 40, 300, 30);
        bar->openPresetBrowser();
        EXPECT_EQ (bar->getBrowser()->getBounds(), juce::Rectangle<int> (expectedX, 72, 260, 280)) << barX;
        // The second call closes the browser, so the next round opens a new one at the new
        // position.
        bar->openPresetBrowser();
    }
}

TEST_F (PresetBarFixture, ChoosingInTheBrowserAppliesAndCloses)
{
    makeBar();
    auto choose = [this] (const juce::String& name) {
        auto* popup = bar->getBrowser();
        for (auto& item : popup->getList().items)
            if (item.name == name)
            {
                // The row and both handlers are copied out first. Closing removes the popup that
                // owns them, and a function must not be destroyed while it runs.
                const auto copy = item;
                auto select = popup->onSelect;
                auto close = popup->onClose;
                select (copy);
                close();
                return;
            }
        FAIL() << name.toStdString();
    };

    // A factory row selects it in the chooser, which applies it.
    bar->openPresetBrowser();
    choose ("Alien 3");
    EXPECT_EQ (bar->getBrowser(), nullptr);
    EXPECT_EQ (bar->getPresetBox().getCurrentIndex(), 3);
    EXPECT_EQ (property ("presetName").toString(), "Alien 3");
    EXPECT_EQ (loadedCalls, 1);

    // Choosing the selected one again re-applies it.
    setParam (processor, "drive", 39.0f);
    bar->openPresetBrowser();
    choose ("Alien 3");
    EXPECT_EQ (tick(), "Alien 3");
    EXPECT_EQ (loadedCalls, 2);

    // A user row loads the file with the prefix.
    RURoruduzAudioProcessor source;
    setParam (source, "drive", 25.0f);
    const auto file = writePreset (source, PresetFiles::getUserPresetDir().getChildFile ("Init.dravexpreset"));
    // The prefix alone makes the browser open on the User tab, even though no such file exists.
    // There "Init" is the user's file; among the factory rows the same name would mean preset 0.
    processor.apvts.state.setProperty ("presetName", "USER / nothing", nullptr);
    bar->openPresetBrowser();
    choose ("Init");
    EXPECT_EQ (shown(), "USER / Init");
    EXPECT_FLOAT_EQ (getParam (processor, "drive"), 25.0f);
    EXPECT_EQ (loadedCalls, 3);

    // A user row whose file went away meanwhile closes the browser and changes nothing.
    bar->openPresetBrowser();
    // Deleted after the browser has listed the folder, so the row is still there to be chosen.
    ASSERT_TRUE (file.deleteFile());
    setParam (processor, "drive", 2.0f);
    const auto state = processor.apvts.state.createCopy();
    choose ("Init");
    EXPECT_EQ (bar->getBrowser(), nullptr);
    EXPECT_TRUE (processor.apvts.state.isEquivalentTo (state));
    EXPECT_EQ (loadedCalls, 3);
}

TEST_F (PresetBarFixture, BrowserClosesByItsOwnHandlers)
{
    makeBar();
    for (int path = 0; path < 4; ++path)
    {
        bar->openPresetBrowser();
        auto* popup = bar->getBrowser();
        ASSERT_NE (popup, nullptr);
        testutils::pumpPosted(); // registered as a global listener

        switch (path)
        {
            case 0: popup->keyPressed (presettest::key (juce::KeyPress::escapeKey)); break;
            case 1: popup->keyPressed (presettest::key (juce::KeyPress::spaceKey)); break;
            case 2: popup->keyPressed (presettest::key (juce::KeyPress::returnKey)); break;
            case 3:
                // Unlike the keys, which close the browser at once, a press outside only posts the
                // closing, so the queue has to run before the check.
                popup->mouseDown (presettest::mouseEventOn (bar->getSaveButton(), { 2.0f, 2.0f }));
                testutils::pumpPosted();
                break;
        }
        EXPECT_EQ (bar->getBrowser(), nullptr) << path;
        EXPECT_EQ (window.getNumChildComponents(), 1) << path;
    }
}
