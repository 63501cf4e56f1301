/*
 * Builds the plug-in window, lays out its two pages, keeps the controls in step with the processor
 * and paints everything that is not a child component. The constructor wires controls to
 * parameters by string ID, and a 33 ms timer then copies meter levels and re-reads parameters, so
 * changes made outside the window also show up. Page, EQ and auto-EQ state decide what is visible,
 * and updateEqOverlayVisibility has the last word on the EQ part. Main-page geometry is written in
 * design units scaled by window width, while the settings page uses fixed pixels shared by resized
 * and paintSettingsPage.
 */
#include "ui/editor/PluginEditor.h"

#include "ui/controls/ZRColors.h"
#include "ui/controls/ZRFonts.h"

namespace
{
// One row of the algorithm table; the position of the row, not its text, is what ties it to a
// parameter value.
struct AlgoInfo
{
    juce::String name;
};

// Index order is the "algorithm" parameter's value order.
const std::array<AlgoInfo, 27> kAlgos { {
    { "HARD CLIP" },   { "SOFT / TANH" }, { "SOFT / ATAN" }, { "TUBE SAT" },     { "FOLDBACK" },
    { "DIODE" },       { "SINE FOLD" },   { "BITCRUSH" },    { "CHEBYSHEV 3" },  { "WAVEFOLDER" },
    { "ASYM CRUSH" },  { "USER CURVE" },  { "AUDIO SAMP" },  { "SOFT SINE" },    { "CUBIC SOFT" },
    { "PENTODE" },     { "GERMANIUM" },   { "OCTAVE UP" },   { "FUZZ" },         { "RAZOR" },
    { "CROSSOVER" },   { "GLITCH FOLD" }, { "ANNIHILATE" },  { "TAPE KNEE" },    { "RECTIFY FOLD" },
    { "PLASMA" },      { "VELVET FUZZ" },
} };

// Index order is the "clipsource" parameter's value order.
const juce::StringArray kSourceNames { "MAIN",   "SIDECHAIN", "INVERSE",   "BOTH",
                                       "DUCK",   "SC CLIP",   "SC FOLLOW", "SC PUNCH" };

// Copies the names out in table order, so that item i in the chooser stands for parameter value i.
// Reordering kAlgos would also change the meaning of the index lists in the constructor's menu
// sections.
juce::StringArray algoNames()
{
    juce::StringArray names;
    for (const auto& algo : kAlgos)
        names.add (algo.name);
    return names;
}

// Width of the coordinate space used by the boxes below. The scale factor is window width divided
// by this, so the smallest window, 1124 pixels wide, draws at about 0.6.
constexpr float kDesignWidth = 1874.0f;

// Main-page design rectangles, in design units (x1, y1, x2, y2).
struct DesignBox
{
    // Holds two corners rather than a position and size, so neighbours can share an edge value:
    // kSaturationBox ends at x 232, where kDimensionBox begins.
    int x1, y1, x2, y2;
};

constexpr DesignBox kPresetBarBox { 376, 24, 1458, 64 };
constexpr DesignBox kSettingsButtonBox { 1482, 24, 1626, 64 };
constexpr DesignBox kAlgoBox { 32, 128, 712, 176 };
constexpr DesignBox kSourceBox { 736, 128, 1434, 176 };
constexpr DesignBox kCurveBox { 32, 470, 1434, 920 };
constexpr DesignBox kEqButtonBox { 32, 932, 180, 972 };
constexpr DesignBox kAutoEqButtonBox { 196, 932, 360, 972 };
// The three auto-EQ boxes lie inside kCurveBox, near its top. The overlay is pushed down when they
// are shown, so moving them lower means raising the offset in updateEqOverlayVisibility too.
constexpr DesignBox kAutoEqModeBox { 60, 530, 580, 578 };
constexpr DesignBox kAutoEqAmountBox { 1040, 482, 1220, 647 };
constexpr DesignBox kAutoEqSharpnessBox { 1230, 482, 1410, 647 };
constexpr DesignBox kSaturationBox { 32, 1040, 232, 1246 };
constexpr DesignBox kDimensionBox { 232, 1040, 432, 1246 };
constexpr DesignBox kLfoRateBox { 464, 1048, 768, 1096 };
constexpr DesignBox kLfoShapeBox { 784, 1048, 1088, 1096 };
constexpr DesignBox kLfoDepthBox { 1220, 1040, 1420, 1246 };
constexpr DesignBox kOutGainBox { 1550, 960, 1750, 1212 };
constexpr DesignBox kMonoBox { 1550, 1226, 1750, 1266 };
constexpr DesignBox kLfoStatusBox { 464, 1120, 1184, 1160 };
// The four meters stand side by side without gaps, starting at 1484, 1568, 1652 and 1736 and
// ending at 1820, which keeps them inside the frame that paintMainPage draws from 1458 to 1842.
constexpr int kMeterLeft = 1484, kMeterWidth = 84, kMeterTop = 240, kMeterBottom = 868;

// The fixed-pixel rows of the settings page, shared by layout and painting.
struct SettingsGrid
{
    // The card and title row span the card's full width, while the headings, choosers and toggles
    // come from a column inset by 24 pixels on each side.
    juce::Rectangle<int> card, titleRow, performanceHeading, chooserRow, processingHeading;
    std::array<juce::Rectangle<int>, 3> toggleRows;

    // Cuts rows off the top of a shrinking rectangle, so the order of the calls is the order on
    // screen and each unnamed cut is a gap. For a window of 1124 by 781 the card is at (40, 148),
    // sized 1044 by 577, the chooser row starts at y 228 and the toggles at 324, 358 and 392.
    explicit SettingsGrid (juce::Rectangle<int> bounds)
    {
        auto area = bounds;
        // The three top cuts add up to 120 pixels, where paintSettingsPage draws its second rule,
        // and the bottom cut of 28 is the height of its status strip. Change them together.
        area.removeFromTop (48);
        area.removeFromTop (38);
        area.removeFromTop (34);
        area.removeFromBottom (28);
        card = area.reduced (16, 10).reduced (24, 18);

        auto column = card.reduced (24, 0);
        // The title row is taken from the card, not cut from the column, so the column must skip
        // the same 46 pixels itself. The jmin keeps the row inside a card that is shorter than
        // that.
        titleRow = card.withHeight (juce::jmin (46, card.getHeight()));
        column.removeFromTop (46);
        column.removeFromTop (10);
        performanceHeading = column.removeFromTop (18);
        column.removeFromTop (6);
        chooserRow = column.removeFromTop (50);
        column.removeFromTop (22);
        processingHeading = column.removeFromTop (18);
        column.removeFromTop (6);
        toggleRows[0] = column.removeFromTop (30);
        column.removeFromTop (4);
        toggleRows[1] = column.removeFromTop (30);
        column.removeFromTop (4);
        toggleRows[2] = column.removeFromTop (30);
    }
};

// Wraps any index into the eight colours, negative ones included: 8 gives the first colour and -1
// gives the last, because C++ leaves -1 % 8 at -1 until the 8 is added.
const juce::Colour& eqBandColour (int band)
{
    static const juce::Colour colours[] { ZRColors::eqBand1, ZRColors::eqBand2, ZRColors::eqBand3, ZRColors::eqBand4,
                                          ZRColors::eqBand5, ZRColors::eqBand6, ZRColors::eqBand7, ZRColors::eqBand8 };
    return colours[((band % 8) + 8) % 8];
}

// Gives the button's area moved in by half a pixel on each side, so a 100 by 24 button yields 99
// by 23 at (0.5, 0.5). The jmax calls stop a button that has no size yet from producing a negative
// width or height.
juce::Rectangle<float> insetBounds (const juce::Button& b)
{
    return { 0.5f, 0.5f, (float) juce::jmax (b.getWidth() - 1, 0), (float) juce::jmax (b.getHeight() - 1, 0) };
}

// Takes opacity as 0 to 255, so 0x40 is about 25 percent. The cast selects the byte overload of
// withAlpha; the other overload takes a float from 0 to 1.
juce::Colour alpha (juce::Colour c, int byte) { return c.withAlpha ((juce::uint8) byte); }
} // namespace

//==============================================================================
RURoruduzAudioProcessorEditor::RURoruduzAudioProcessorEditor (RURoruduzAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      processorRef (p),
      knobs { {
          ZRKnob { p, "drive", "Drive", ZRColors::knobRed },
          ZRKnob { p, "threshold", "Threshold", ZRColors::knobBlue },
          ZRKnob { p, "wetdry", "Wet/Dry", ZRColors::knobGreen },
          ZRKnob { p, "scgain", "SC Gain", ZRColors::knobPurple },
          ZRKnob { p, "attack", "Attack", ZRColors::ink },
          ZRKnob { p, "release", "Release", ZRColors::ink },
          ZRKnob { p, "smoothing", "Smoothing", ZRColors::knobOrange },
          ZRKnob { p, "dimension", "Dimension", ZRColors::knobPurple },
          ZRKnob { p, "saturation", "Saturation", ZRColors::knobYellow },
          ZRKnob { p, "lfodepth", "LFO Depth", ZRColors::knobGreen },
          ZRKnob { p, "autoeqamount", "Amount", ZRColors::knobGreen },
          ZRKnob { p, "autoeqsharpness", "Sharpness", ZRColors::ink },
      } },
      monoButton ("MONO"),
      outGainKnob (p, "outgain", "Gain", ZRColors::ink),
      algoChooser (p, "algorithm", algoNames(), ZRColors::pRed, "ALGO"),
      sourceChooser (p, "clipsource", kSourceNames, ZRColors::p31Lime, "MODE"),
      lfoRateChooser (p, "lforate", RURoruduzAudioProcessor::getLfoRateNames(), ZRColors::p1Green, "LFO"),
      lfoShapeChooser (p, "lfoshape", { "SINE", "TRI", "SAW", "SQR" }, ZRColors::p1Green, "WAVE"),
      autoEqModeChooser (p, "autoeqmode", { "TRANS LOW", "TRANS MID", "TRANS HIGH" }, ZRColors::knobGreen, "AUTO EQ"),
      presetBar (p),
      transferCurve (p),
      inMeter ("IN"),
      outMeter ("OUT"),
      clipMeter ("CLIP"),
      scMeter ("SC"),
      settingsButton ("SETTINGS"),
      backButton (juce::String::fromUTF8 ("\xe2\x97\x82 BACK")),
      oversampleChooser (p, "oversampling", { "1x", "2x", "4x", "8x" }, ZRColors::p22Cyan, "OVERSAMPLE"),
      ballisticsChooser (p, "meterballistics", { "FAST", "SLOW" }, ZRColors::p31Lime, "BALLISTIC"),
      dcBlockerToggle ("DC Blocker (post-clip HPF at 10 Hz)"),
      limiterToggle ("Output Safety Limiter (soft 0 dBFS)"),
      autoGainToggle ("Auto-Gain (compensate Drive)"),
      eqButton ("EQ"),
      autoEqButton ("AUTO EQ"),
      eqTypeButtons { { juce::TextButton ("B"), juce::TextButton ("LP"), juce::TextButton ("HP"), juce::TextButton ("LS"),
                        juce::TextButton ("HS"), juce::TextButton ("N"), juce::TextButton ("BP") } }
{
    setResizable (true, true);
    // In JUCE 7 this already lays the window out once, before the EQ overlay exists.
    setResizeLimits (1124, 781, 1499, 1042);
    // This ratio is 1874 to 1302, the design space's width to its height. It has to stay fixed
    // because designRect scales vertical positions by window width as well; a flatter window would
    // cut off the bottom rows.
    getConstrainer()->setFixedAspectRatio (937.0 / 651.0);
    setSize (1124, 781);

    // Knobs are addressed by their place in the initialiser list: 0 to 6 form the top row, 7 is
    // Dimension, 8 Saturation, 9 LFO Depth, and 10 and 11 belong to auto EQ. Inserting one in the
    // middle would shift the indices used here, in resized, in setPage and in the timer.
    knobs[7].slider.setTooltip ("Dimension: 0% narrows to mono; 50% is neutral; above 50% adds stereo width and chorus. "
                                "Shift-drag for fine adjustment.");
    knobs[6].slider.setTooltip (
        juce::String::fromUTF8 ("Smoothing: amount of post-distortion low-pass filtering (0\xe2\x80\x93" "100%)."));
    knobs[9].slider.setTooltip (
        "Modulation depth. Choose an LFO rate to enable; zero depth retains the rate without modulation.");

    // Stops at 9 because knobs 10 and 11 are added hidden further down and are shown only while
    // auto EQ is on.
    for (int i = 0; i <= 9; ++i)
        addAndMakeVisible (knobs[(size_t) i]);
    addAndMakeVisible (outGainKnob);
    addAndMakeVisible (monoButton);

    // A TextButton does not toggle on a click by default. The attachment passes the button's
    // toggle state on to the parameter, so without this a click would leave the parameter as it
    // was.
    monoButton.setClickingTogglesState (true);
    monoButton.setLookAndFeel (&monoButtonLF);
    monoButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    monoButton.setColour (juce::TextButton::buttonColourId, ZRColors::background);
    monoButton.setColour (juce::TextButton::buttonOnColourId, ZRColors::ink);
    monoButton.setColour (juce::TextButton::textColourOffId, ZRColors::ink);
    monoButton.setColour (juce::TextButton::textColourOnId, ZRColors::background);
    monoButton.setTitle ("Mono output fold");
    monoButton.setTooltip ("Fold stereo output to mono. Mono tracks stay mono automatically.");
    monoAttachment = std::make_unique<ButtonAttachment> (processorRef.apvts, "mono", monoButton);

    addAndMakeVisible (algoChooser);
    addAndMakeVisible (sourceChooser);
    addAndMakeVisible (lfoRateChooser);
    addAndMakeVisible (lfoShapeChooser);

    // The numbers are indices into kAlgos, so 11 and 12 under CUSTOM are USER CURVE and AUDIO
    // SAMP. Together the four lists hold each of the 27 indices exactly once; a new algorithm has
    // to be entered here as well to keep that true.
    std::vector<ZRComboChooser::MenuSection> sections;
    sections.push_back ({ "SOFT", { 1, 2, 3, 13, 14, 15, 16, 23 } });
    sections.push_back ({ "HARD", { 0, 5, 4, 6, 9, 8, 17, 18, 19, 26 } });
    sections.push_back ({ "INSANE", { 7, 10, 20, 21, 22, 24, 25 } });
    sections.push_back ({ "CUSTOM", { 11, 12 } });
    algoChooser.sections = std::move (sections);

    addAndMakeVisible (presetBar);
    // The editor paints the LFO status text itself from parameter values, so a newly loaded preset
    // needs a repaint of the editor and not just of the child controls.
    presetBar.onPresetLoaded = [this] { repaint(); };

    addAndMakeVisible (transferCurve);
    addAndMakeVisible (inMeter);
    addAndMakeVisible (outMeter);
    addAndMakeVisible (clipMeter);
    addAndMakeVisible (scMeter);

    backButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    backButton.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
    backButton.setColour (juce::TextButton::textColourOffId, ZRColors::ink);
    backButton.setColour (juce::TextButton::textColourOnId, ZRColors::ink.brighter (0.4f));
    backButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    backButton.setLookAndFeel (&backBtnLF);

    settingsButton.setLookAndFeel (&settingsBtnLF);
    settingsButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    settingsButton.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
    settingsButton.setColour (juce::TextButton::textColourOffId, ZRColors::ink);
    settingsButton.setColour (juce::TextButton::textColourOnId, ZRColors::text);
    settingsButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);

    settingsButton.onClick = [this] { setPage (EditorPage::Settings); };
    backButton.onClick = [this] { setPage (EditorPage::Main); };

    addAndMakeVisible (settingsButton);
    // The settings-page controls are added without being made visible; setPage shows them when
    // that page opens.
    addChildComponent (backButton);
    addChildComponent (oversampleChooser);
    addChildComponent (ballisticsChooser);
    addChildComponent (dcBlockerToggle);
    addChildComponent (limiterToggle);
    addChildComponent (autoGainToggle);

    for (auto* toggle : { &dcBlockerToggle, &limiterToggle, &autoGainToggle })
    {
        toggle->setColour (juce::ToggleButton::textColourId, ZRColors::ink);
        toggle->setColour (juce::ToggleButton::tickColourId, ZRColors::ink);
        toggle->setColour (juce::ToggleButton::tickDisabledColourId, alpha (ZRColors::ink, 0x59));
    }

    dcBlockerAttachment = std::make_unique<ButtonAttachment> (processorRef.apvts, "dcblocker", dcBlockerToggle);
    limiterAttachment = std::make_unique<ButtonAttachment> (processorRef.apvts, "limiter", limiterToggle);
    autoGainAttachment = std::make_unique<ButtonAttachment> (processorRef.apvts, "autogain", autoGainToggle);

    algoChooser.onChange = [this] (int) { repaint(); };
    sourceChooser.onChange = [this] (int) { repaint(); };

    setWantsKeyboardFocus (true);
    // The editor registers itself as its own key listener, and the destructor undoes this.
    addKeyListener (this);

    eqButton.setLookAndFeel (&eqChipLF);
    eqButton.setClickingTogglesState (true);
    eqButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    eqButton.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
    eqButton.setColour (juce::TextButton::textColourOffId, ZRColors::textDim);
    eqButton.setColour (juce::TextButton::textColourOnId, ZRColors::ink);
    eqButton.setTitle ("Main path EQ enabled");
    eqButton.setTooltip ("Enable the EQ before clipping in the main audio path. Band settings are retained while bypassed.");
    eqButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    eqAttachment = std::make_unique<ButtonAttachment> (processorRef.apvts, "eqenabled", eqButton);
    // The attachment is a listener of the button, so the parameter already holds the new state here.
    eqButton.onClick = [this]
    {
        eqButton.repaint();
        updateEqOverlayVisibility();
    };
    addAndMakeVisible (eqButton);

    autoEqButton.setLookAndFeel (&monoButtonLF);
    autoEqButton.setClickingTogglesState (true);
    autoEqButton.setTitle ("Auto EQ enabled");
    autoEqButton.setComponentID ("auto-eq-toggle");
    autoEqButton.setMouseClickGrabsKeyboardFocus (false);
    // Created before onClick is set to read the parameter back: the attachment writes the new
    // state first, so updateEqOverlayVisibility already sees it during the same click.
    autoEqAttachment = std::make_unique<ButtonAttachment> (processorRef.apvts, "autoeq", autoEqButton);
    autoEqButton.onClick = [this]
    {
        updateEqOverlayVisibility();
        repaint();
    };
    autoEqModeChooser.setComponentID ("auto-eq-mode");

    addChildComponent (autoEqButton);
    addChildComponent (autoEqModeChooser);
    addChildComponent (knobs[10]);
    addChildComponent (knobs[11]);

    // The overlay is added hidden and after the transfer curve, which puts it in front. The call
    // that follows then works out whether it or the curve should show, from the current parameter
    // values.
    eqOverlay = std::make_unique<EqOverlay> (processorRef);
    addChildComponent (*eqOverlay);
    updateEqOverlayVisibility();
    eqOverlay->onSelectionChanged = [this] { refreshEqTypeButtons(); };

    static const char* const names[] { "Bell", "Low-pass", "High-pass", "Low shelf", "High shelf", "Notch", "Band-pass" };
    const auto tooltipSuffix = juce::String::fromUTF8 (" \xe2\x80\x94 selected EQ band, main audio before clipping");
    // The loop index serves three purposes: it picks the title, it is stored as typeIndex for the
    // look-and-feel to compare, and it is the value written to the band's type parameter. The
    // order of names, of eqTypeButtons and of the parameter's choices must therefore agree.
    for (int i = 0; i < 7; ++i)
    {
        auto& button = eqTypeButtons[(size_t) i];
        button.setLookAndFeel (&eqTypeBtnLF);
        button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
        button.setTitle (names[i]);
        button.setTooltip (juce::String (names[i]) + tooltipSuffix);
        button.getProperties().set ("typeIndex", i);
        button.onClick = [this, i] { selectTypeForSelectedBand (i); };
        addAndMakeVisible (button);
    }

    refreshEqTypeButtons();

    // The rate parameter is a choice whose index 0 means off. Index values arrive as floats, so
    // the comparison with 0.5 separates 0 from 1 and above without relying on exact equality.
    const bool lfoOn = rawValue ("lforate") >= 0.5f;
    lfoShapeChooser.setEnabled (lfoOn);
    knobs[9].setEnabled (lfoOn);

    // Starts at 1 because JUCE treats 0 as having no explicit order. The list follows the screen
    // rather than the array, which is why knob 8, on the left, comes before knob 7.
    int order = 1;
    for (juce::Component* c : std::initializer_list<juce::Component*> {
             &presetBar, &settingsButton, &algoChooser, &sourceChooser, &knobs[0], &knobs[1], &knobs[2], &knobs[3],
             &knobs[4], &knobs[5], &knobs[6], &transferCurve, &eqButton, &knobs[8], &knobs[7], &lfoRateChooser,
             &lfoShapeChooser, &knobs[9], &outGainKnob, &monoButton })
        c->setExplicitFocusOrder (order++);

    // Sets the sidechain state now, so the first paint is right without waiting for a timer tick.
    scMeter.sidechainMissing = ! processorRef.scActive.load();
    scMeter.repaint();

    // Needed although setSize has run: the overlay exists only now, and the type buttons were made
    // visible just above. The layout ends in updateEqOverlayVisibility, which hides them again
    // when the EQ is off.
    resized();
    // Gives roughly 30 ticks a second. The meters receive one value on each tick, so this is also
    // their update rate.
    startTimer (33);
}

// Takes back what the constructor registered outside plain ownership: the key listener, the timer,
// and the look-and-feel pointers.
RURoruduzAudioProcessorEditor::~RURoruduzAudioProcessorEditor()
{
    removeKeyListener (this);
    stopTimer();

    // JUCE does not own a look-and-feel set on a component and asserts if one is destroyed while
    // still in use. Clearing the pointers first makes the order in which members are destroyed
    // irrelevant. A new button with a custom look-and-feel belongs in this list too.
    monoButton.setLookAndFeel (nullptr);
    autoEqButton.setLookAndFeel (nullptr);
    settingsButton.setLookAndFeel (nullptr);
    backButton.setLookAndFeel (nullptr);
    eqButton.setLookAndFeel (nullptr);
    for (auto& button : eqTypeButtons)
        button.setLookAndFeel (nullptr);
}

//==============================================================================
juce::Rectangle<int> RURoruduzAudioProcessorEditor::designRect (int width, int x1, int y1, int x2, int y2)
{
    // Each edge is rounded by itself and the size is taken from the difference, so boxes that
    // share a design edge meet on the same pixel. At width 1124, kAlgoBox becomes (19, 77) with a
    // size of 408 by 29. Rounding widths instead could leave gaps or overlaps of one pixel.
    const float s = (float) width / kDesignWidth;
    const int left = juce::roundToInt ((float) x1 * s);
    const int top = juce::roundToInt ((float) y1 * s);
    const int right = juce::roundToInt ((float) x2 * s);
    const int bottom = juce::roundToInt ((float) y2 * s);
    return { left, top, right - left, bottom - top };
}

juce::Rectangle<int> RURoruduzAudioProcessorEditor::designRect (int x1, int y1, int x2, int y2) const
{
    return designRect (getWidth(), x1, y1, x2, y2);
}

// Returns the value in the parameter's own units, so a choice comes back as its index and a switch
// as 0 or 1. An unknown ID gives 0 with no error, which means a misspelt one reads as off or as
// the first choice.
float RURoruduzAudioProcessorEditor::rawValue (juce::StringRef id) const
{
    auto* raw = processorRef.apvts.getRawParameterValue (id);
    return raw != nullptr ? raw->load() : 0.0f;
}

// The rate is tested first, so an LFO that is off says OFF whatever its depth. With a rate of 3, a
// depth of 0 reports 0% and a depth of 0.5 reports host tempo.
juce::String RURoruduzAudioProcessorEditor::lfoStatusText (float rate, float depth)
{
    if (rate < 0.5f)
        return juce::String::fromUTF8 ("OFF \xe2\x80\x94 select a synced rate to enable");
    if (depth < 0.0001f)
        return juce::String::fromUTF8 ("SYNCED \xe2\x80\x94 depth is 0%");
    return juce::String::fromUTF8 ("SYNCED \xe2\x80\x94 host tempo");
}

//==============================================================================
void RURoruduzAudioProcessorEditor::setPage (EditorPage page)
{
    // Returning early when the page is unchanged avoids a needless layout and a full repaint.
    if (page == currentPage)
        return;

    currentPage = page;
    const bool onMain = page == EditorPage::Main;
    const bool onSettings = ! onMain;

    // Knobs 10 and 11 are left out on purpose, as their visibility also depends on the EQ and
    // auto-EQ switches.
    for (int i = 0; i <= 9; ++i)
        knobs[(size_t) i].setVisible (onMain);
    for (juce::Component* c : std::initializer_list<juce::Component*> {
             &outGainKnob, &monoButton, &algoChooser, &sourceChooser, &lfoRateChooser, &lfoShapeChooser, &presetBar,
             &transferCurve, &inMeter, &outMeter, &clipMeter, &scMeter, &settingsButton, &eqButton })
        c->setVisible (onMain);
    for (auto& button : eqTypeButtons)
        button.setVisible (onMain);

    for (juce::Component* c : std::initializer_list<juce::Component*> {
             &backButton, &oversampleChooser, &ballisticsChooser, &dcBlockerToggle, &limiterToggle, &autoGainToggle })
        c->setVisible (onSettings);

    // Corrects the transfer curve and type buttons, which the lists above showed for the main page
    // regardless of the EQ state. It has to be called here explicitly, because resized returns on
    // the settings page before reaching its own call and the overlay would stay on top.
    updateEqOverlayVisibility();
    resized();
    repaint();
}

// Lays out the current page only, so controls of the other page keep old bounds until setPage
// calls this again.
void RURoruduzAudioProcessorEditor::resized()
{
    backButton.setBounds (getWidth() - 110, 11, 100, 26);

    if (currentPage == EditorPage::Settings)
    {
        const SettingsGrid grid (getLocalBounds());
        auto row = grid.chooserRow;
        // Leaves an 18-pixel gap between two equal halves. A row of 996 pixels gives 489 each;
        // with an odd remainder the second chooser gets the extra pixel, since it takes whatever
        // is left.
        const int half = (row.getWidth() - 18) / 2;
        oversampleChooser.setBounds (row.removeFromLeft (half));
        row.removeFromLeft (18);
        ballisticsChooser.setBounds (row);

        dcBlockerToggle.setBounds (grid.toggleRows[0]);
        limiterToggle.setBounds (grid.toggleRows[1]);
        autoGainToggle.setBounds (grid.toggleRows[2]);
        return;
    }

    auto place = [this] (juce::Component& c, const DesignBox& b) { c.setBounds (designRect (b.x1, b.y1, b.x2, b.y2)); };

    place (presetBar, kPresetBarBox);
    place (settingsButton, kSettingsButtonBox);
    place (algoChooser, kAlgoBox);
    place (sourceChooser, kSourceBox);
    // Seven columns, each 200 units wide and touching the next: knob 3 spans 632 to 832 and knob 6
    // ends at 1432, just inside the 1434 right edge of the boxes around it.
    for (int i = 0; i <= 6; ++i)
        knobs[(size_t) i].setBounds (designRect (32 + 200 * i, 192, 232 + 200 * i, 448));
    place (transferCurve, kCurveBox);
    place (eqButton, kEqButtonBox);
    place (autoEqButton, kAutoEqButtonBox);
    // Buttons are 52 units wide on a step of 60, leaving gaps of 8. The last one ends at 792,
    // before the MAIN PATH caption that paintMainPage starts at 816.
    for (int k = 0; k < 7; ++k)
        eqTypeButtons[(size_t) k].setBounds (designRect (380 + 60 * k, 932, 432 + 60 * k, 972));
    place (autoEqModeChooser, kAutoEqModeBox);
    place (knobs[10], kAutoEqAmountBox);
    place (knobs[11], kAutoEqSharpnessBox);
    place (knobs[8], kSaturationBox);
    place (knobs[7], kDimensionBox);
    place (lfoRateChooser, kLfoRateBox);
    place (lfoShapeChooser, kLfoShapeBox);
    place (knobs[9], kLfoDepthBox);

    int meterX = kMeterLeft;
    for (auto* meter : { &inMeter, &outMeter, &clipMeter, &scMeter })
    {
        meter->setBounds (designRect (meterX, kMeterTop, meterX + kMeterWidth, kMeterBottom));
        meterX += kMeterWidth;
    }

    place (outGainKnob, kOutGainBox);
    place (monoButton, kMonoBox);

    // Must come after the transfer curve has been placed, because the overlay's bounds are derived
    // from the curve's.
    updateEqOverlayVisibility();
}

//==============================================================================
void RURoruduzAudioProcessorEditor::timerCallback()
{
    // Polled on each tick so that EQ switches changed by host automation or a preset take effect
    // without a click.
    updateEqOverlayVisibility();

    const float inL = processorRef.inPeakL.load();
    const float inR = processorRef.inPeakR.load();
    const float outL = processorRef.outPeakL.load();
    const float outR = processorRef.outPeakR.load();
    const float clip = processorRef.clipRatio.load();
    const float scEnv = processorRef.scEnvelope.load();
    const float scPk = processorRef.scPeak.load();
    const bool scOn = processorRef.scActive.load();

    // Index 1 is SLOW and maps to 0.015, which is under the meter's 0.02 limit and selects 10
    // dB/s; FAST maps to 0.04 and selects 20 dB/s. It is set before the levels are pushed, so this
    // tick already goes with the new setting.
    const float ballistics = (int) rawValue ("meterballistics") == 1 ? 0.015f : 0.04f;
    for (auto* meter : { &inMeter, &outMeter, &clipMeter, &scMeter })
        meter->ballistics = ballistics;

    // One bar stands for both channels, so it shows the louder one: 0.2 on the left and 0.5 on the
    // right gives 0.5.
    inMeter.pushLevel (juce::jmax (inR, inL));
    outMeter.pushLevel (juce::jmax (outR, outL));
    clipMeter.pushLevel (clip);
    scMeter.pushLevel (juce::jmax (scEnv, scPk));

    // sidechainMissing is a plain field and writing it does not trigger drawing, hence the
    // explicit repaint.
    scMeter.sidechainMissing = ! scOn;
    scMeter.repaint();

    // The lamp on the settings page lights above a clip fraction of 25 percent; exactly 0.25
    // leaves it off. Comparing with the stored state limits full repaints to the ticks on which it
    // changes.
    const bool hot = clip > 0.25f;
    if (hot != clipHot)
    {
        clipHot = hot;
        repaint();
    }

    const bool lfoOn = rawValue ("lforate") >= 0.5f;
    lfoShapeChooser.setEnabled (lfoOn);
    knobs[9].setEnabled (lfoOn);

    presetBar.updateDirtyMark();

    // The LFO status is painted by the editor, so it needs its own repaint to follow the
    // parameters. Only that strip is invalidated, clipped to the window, which is far cheaper than
    // redrawing the page on each tick.
    const auto status = designRect (kLfoStatusBox.x1, kLfoStatusBox.y1, kLfoStatusBox.x2, kLfoStatusBox.y2)
                            .getIntersection (getLocalBounds());
    if (! status.isEmpty())
        repaint (status);

    if (eqOverlay != nullptr && eqOverlay->isVisible())
        eqOverlay->repaint();

    // The selected band's type can change without a click on these buttons, so the highlight and
    // enabled state are read again each time.
    refreshEqTypeButtons();
}

// Decides between the transfer curve and the EQ overlay, which take turns in the same area, and
// places the overlay. It is safe to call repeatedly and runs from the constructor, layout, page
// changes, clicks and the timer. The null check covers the layout that happens before the overlay
// is created.
void RURoruduzAudioProcessorEditor::updateEqOverlayVisibility()
{
    if (eqOverlay == nullptr)
        return;

    const bool onMain = currentPage == EditorPage::Main;
    const bool eqOn = rawValue ("eqenabled") > 0.5f;
    const bool showEq = onMain && eqOn;
    // Auto EQ needs the main page, the EQ switch and its own switch, so turning the EQ off hides
    // its controls but leaves the autoeq parameter as it is.
    const bool autoOn = showEq && rawValue ("autoeq") > 0.5f;

    // Compared before the setVisible calls, since afterwards old and new states would match. The
    // panel and captions around the overlay are painted by the editor, so it must redraw when
    // either state flips, but not on each tick.
    const bool needRepaint = eqOverlay->isVisible() != showEq || autoEqModeChooser.isVisible() != autoOn;

    eqOverlay->setVisible (showEq);
    transferCurve.setVisible (onMain && ! eqOn);
    autoEqButton.setVisible (showEq);
    autoEqModeChooser.setVisible (autoOn);
    knobs[10].setVisible (autoOn);
    knobs[11].setVisible (autoOn);
    for (auto& button : eqTypeButtons)
        button.setVisible (showEq);

    // The curve's bounds serve as the frame even while the curve itself is hidden.
    const auto curve = transferCurve.getBounds();
    const float s = (float) getWidth() / kDesignWidth;
    // With auto EQ on, 190 units put the overlay's top at design y 660, below the mode chooser,
    // the two knobs and the captions, which end at 648. Otherwise 36 pixels are enough to clear
    // the heading.
    const int top = autoOn ? juce::roundToInt (190.0f * s) : 36;
    // The 34 pixels on the left make room for the gain labels; 12 remain on the right and 22 at
    // the bottom. At width 1124 the curve is (19, 282, 841, 270), so the overlay is (53, 318, 795,
    // 212) without auto EQ and (53, 396, 795, 134) with it.
    eqOverlay->setBounds (curve.getX() + 34, curve.getY() + top, juce::jmax (curve.getWidth() - 46, 0),
                          juce::jmax (curve.getHeight() - top - 22, 0));

    if (needRepaint)
        repaint();
}

// Loads the selected band's colour and type into the one look-and-feel that all seven buttons
// share, then repaints them. A selectedBand below 0 means that nothing is selected.
void RURoruduzAudioProcessorEditor::refreshEqTypeButtons()
{
    const int band = eqOverlay != nullptr ? eqOverlay->selectedBand : -1;
    const bool selected = band >= 0;

    if (selected)
    {
        eqTypeBtnLF.hasSelection = true;
        eqTypeBtnLF.bandColour = eqBandColour (band);
        // Bands count from 0 here but from 1 in parameter IDs, so band 0 reads eq1_type.
        eqTypeBtnLF.selectedType = (int) rawValue ("eq" + juce::String (band + 1) + "_type");
    }
    else
    {
        eqTypeBtnLF.hasSelection = false;
        eqTypeBtnLF.bandColour = ZRColors::textDim;
        eqTypeBtnLF.selectedType = 0;
    }

    // The buttons need both a target band and an active EQ; without a band, a click would have
    // nothing to change.
    const bool enabled = selected && rawValue ("eqenabled") > 0.5f;
    for (auto& button : eqTypeButtons)
    {
        button.setEnabled (enabled);
        button.repaint();
    }
}

// Writes the type to the selected band and also switches that band on. Does nothing when no band
// is selected or a parameter ID does not exist.
void RURoruduzAudioProcessorEditor::selectTypeForSelectedBand (int type)
{
    if (eqOverlay == nullptr || eqOverlay->selectedBand < 0)
        return;

    const juce::String prefix = "eq" + juce::String (eqOverlay->selectedBand + 1);

    if (auto* typeParam = processorRef.apvts.getParameter (prefix + "_type"))
    {
        typeParam->beginChangeGesture();
        // The host expects values from 0 to 1, so the type index is converted through the
        // parameter's own range. The begin and end calls mark the write as a single user gesture
        // for automation recording.
        typeParam->setValueNotifyingHost (typeParam->convertTo0to1 ((float) type));
        typeParam->endChangeGesture();
    }

    // Choosing a type for a band implies the band should be heard.
    if (auto* onParam = processorRef.apvts.getParameter (prefix + "_on"))
    {
        onParam->beginChangeGesture();
        // On is the top of the normalised range, so 1.0 needs no conversion.
        onParam->setValueNotifyingHost (1.0f);
        onParam->endChangeGesture();
    }

    // Moves the highlight at once instead of leaving it until the next timer tick.
    refreshEqTypeButtons();
}

// Returning false marks the key as unused, so it travels on to other handlers.
bool RURoruduzAudioProcessorEditor::keyPressed (const juce::KeyPress&, juce::Component*) { return false; }

//==============================================================================
void RURoruduzAudioProcessorEditor::paint (juce::Graphics& g)
{
    if (currentPage == EditorPage::Settings)
        paintSettingsPage (g);
    else
        paintMainPage (g);
}

// Draws a title followed by a thin rule that fills the rest of the row. The rule starts 10 pixels
// after the measured text, so it adapts to the title's length.
void RURoruduzAudioProcessorEditor::drawSectionHeading (juce::Graphics& g, juce::Rectangle<int> area,
                                                        const juce::String& title) const
{
    const auto font = ZRFonts::mono (8.0f, true);
    g.setFont (font);
    g.setColour (ZRColors::ink);
    g.drawText (title, area.toFloat(), juce::Justification::centredLeft, false);

    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, title, 0.0f, 0.0f);
    const float titleWidth = glyphs.getBoundingBox (0, -1, true).getWidth();

    g.setColour (alpha (ZRColors::ink, 0x40));
    // The added half centres the one-pixel line on a pixel row and keeps it sharp: a row at y 204
    // with height 18 gives 213.5, which covers row 213 exactly.
    const float y = (float) (area.getY() + area.getHeight() / 2) + 0.5f;
    g.drawLine ((float) (area.getX() + (int) std::ceil (titleWidth) + 10), y, (float) area.getRight(), y, 1.0f);
}

// Uses pixel positions that do not scale with the window. The header, status strip and card must
// match the cuts made in SettingsGrid.
void RURoruduzAudioProcessorEditor::paintSettingsPage (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    // Sets font and colour on the shared graphics context and leaves them there, so shapes drawn
    // after a text call have to set their own colour again.
    auto text = [&g] (const juce::String& s, const juce::Font& font, juce::Colour colour, juce::Rectangle<int> r,
                      juce::Justification j)
    {
        g.setFont (font);
        g.setColour (colour);
        g.drawText (s, r.toFloat(), j, false);
    };

    g.fillAll (ZRColors::background);
    g.setColour (ZRColors::ink);
    g.drawRect (0, 0, w, h);
    g.fillRect (0, 48, w, 1);

    g.drawRect (22, 2, 44, 44);
    text ("57", ZRFonts::mono (8.0f, true), ZRColors::ink, { 26, 5, 36, 10 }, juce::Justification::topRight);
    text ("Gv", ZRFonts::display (28.0f), ZRColors::ink, { 22, 6, 44, 44 }, juce::Justification::centred);
    text ("GRIVELLE", ZRFonts::mono (12.0f, true), ZRColors::ink, { 78, 0, 214, 48 }, juce::Justification::centredLeft);

    g.setColour (ZRColors::border);
    g.fillRect (0, 120, w, 1);

    // Status strip.
    const int y0 = h - 28;
    g.setColour (ZRColors::ink);
    g.fillRect (0, y0, w, 1);

    const char* const statusPairs[][2] { { "SR", "44.1kHz" }, { "BIT", "32f" }, { "BUF", "512" }, { "LAT", "auto" } };
    // Each pair takes 70 pixels, 22 for the label and 48 for the value, so the pairs start at x
    // 22, 92, 162 and 232.
    int x = 22;
    for (const auto& pair : statusPairs)
    {
        text (pair[0], ZRFonts::mono (7.0f, false), ZRColors::textDim, { x, y0, 22, 28 }, juce::Justification::centredLeft);
        text (pair[1], ZRFonts::mono (7.0f, false), ZRColors::text, { x + 22, y0, 48, 28 }, juce::Justification::centredLeft);
        x += 70;
    }

    // The right side is filled from the edge inwards, with right moving left past each item and
    // its gap. At width 1124 it goes 1102, 944, 878 and 868, which puts the clip slot at 812 to
    // 868. Resizing one item shifts those to its left.
    int right = w - 22;
    text ("quillborne labs", ZRFonts::mono (10.0f, true), ZRColors::ink, { right - 150, y0, 150, 28 },
          juce::Justification::centredRight);
    right -= 150 + 8;
    text ("v1.0.3", ZRFonts::mono (8.0f, true), ZRColors::textDim, { right - 60, y0, 60, 28 },
          juce::Justification::centredRight);
    right -= 60 + 6;
    g.setColour (ZRColors::border);
    g.fillRect (right - 2, y0 + 6, 1, 16);
    right -= 2 + 8;
    const int clipSlotX = right - 56;

    // The lamp is drawn around a fixed centre, so it grows from 5 to 6 pixels when hot without
    // appearing to move.
    const juce::Point<float> centre ((float) (clipSlotX + 4), (float) (y0 + 14));
    const float diameter = clipHot ? 6.0f : 5.0f;
    g.setColour (clipHot ? ZRColors::pRed : ZRColors::text);
    g.fillEllipse (centre.x - diameter * 0.5f, centre.y - diameter * 0.5f, diameter, diameter);
    if (clipHot)
        text ("CLIP", ZRFonts::mono (8.0f, true), alpha (ZRColors::pRed, 0xE6), { clipSlotX + 12, y0, 44, 28 },
              juce::Justification::centredLeft);
    else
        text ("CLIP", ZRFonts::mono (8.0f, false), ZRColors::text, { clipSlotX + 12, y0, 44, 28 },
              juce::Justification::centredLeft);

    // Card with its title row and section headings.
    const SettingsGrid grid (getLocalBounds());
    g.setColour (ZRColors::background);
    g.fillRect (grid.card);
    g.setColour (ZRColors::ink);
    g.drawRect (grid.card);

    const auto titleRow = grid.titleRow.reduced (22, 10);
    text ("SETTINGS", ZRFonts::display (24.0f), ZRColors::ink, titleRow, juce::Justification::centredLeft);
    // Trimming 140 pixels from the left keeps this right-aligned line clear of the SETTINGS title
    // in the same row.
    text (juce::String::fromUTF8 ("PRODUCTION TOGGLES \xe2\x80\xa2 OVERSAMPLING APPLIES NEXT RELOAD"),
          ZRFonts::mono (7.5f, true), ZRColors::textDim, titleRow.withTrimmedLeft (140), juce::Justification::centredRight);
    g.setColour (ZRColors::ink);
    g.fillRect (titleRow.getX(), grid.titleRow.getBottom() + 2, titleRow.getWidth(), 1);

    drawSectionHeading (g, grid.performanceHeading, "PERFORMANCE");
    drawSectionHeading (g, grid.processingHeading, "PROCESSING");
}

// Paints the background layer of the main page: frames, captions and, while the EQ is on, the
// panel behind the overlay. Child components draw on top of it, so captions must lie outside their
// boxes or under transparent parts.
void RURoruduzAudioProcessorEditor::paintMainPage (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const float s = (float) w / kDesignWidth;

    auto text = [&g] (const juce::String& str, const juce::Font& font, juce::Rectangle<int> r, juce::Justification j)
    {
        g.setFont (font);
        g.setColour (ZRColors::ink);
        g.drawText (str, r.toFloat(), j, true);
    };
    auto box = [this] (int x1, int y1, int x2, int y2) { return designRect (x1, y1, x2, y2); };
    const auto left = juce::Justification::centredLeft;

    g.fillAll (ZRColors::background);
    g.setColour (ZRColors::ink);
    g.drawRect (0, 0, w, h);
    g.fillRect (0, juce::roundToInt (104.0f * s), w, 1);

    const auto tile = box (32, 16, 88, 72);
    g.setColour (ZRColors::ink);
    g.drawRect (tile);
    text ("Gv", ZRFonts::display (23.0f), tile.translated (0, 3), juce::Justification::centred);
    text ("57", ZRFonts::mono (7.0f, true), { tile.getX() + 3, tile.getY() + 3, juce::jmax (tile.getWidth() - 6, 0), 9 },
          juce::Justification::topRight);

    text ("GRIVELLE", ZRFonts::mono (14.0f, true), box (104, 24, 360, 64), left);

    g.setColour (ZRColors::ink);
    g.drawRect (box (1458, 192, 1842, 892));
    g.drawRect (box (1458, 916, 1842, 1270));

    text ("LEVELS", ZRFonts::mono (11.0f, true), box (1474, 208, 1654, 232), left);
    text ("dBFS / CLIP %", ZRFonts::mono (10.0f, false), box (1620, 208, 1828, 232), left);
    text ("OUTPUT", ZRFonts::mono (11.0f, true), box (1474, 932, 1674, 956), left);
    text ("CHARACTER", ZRFonts::mono (11.0f, true), box (32, 992, 416, 1024), left);
    text ("MODULATION", ZRFonts::mono (11.0f, true), box (464, 992, 1114, 1024), left);

    text (lfoStatusText (rawValue ("lforate"), rawValue ("lfodepth")), ZRFonts::mono (11.0f, false),
          box (kLfoStatusBox.x1, kLfoStatusBox.y1, kLfoStatusBox.x2, kLfoStatusBox.y2), left);
    text ("MAIN PATH / PRE-CLIP", ZRFonts::mono (11.0f, false), box (816, 932, 1426, 972), left);
    text ("quillborne labs  /  v1.0.3", ZRFonts::mono (10.0f, false), box (32, 1274, 1032, 1298), left);

    // With the EQ off, the transfer curve component fills this area itself and there is no panel
    // to paint.
    if (eqOverlay == nullptr || ! eqOverlay->isVisible())
        return;

    const auto curve = transferCurve.getBounds();
    const auto eq = eqOverlay->getBounds();
    g.setColour (ZRColors::screenBg);
    g.fillRect (curve);
    g.setColour (ZRColors::ink);
    g.drawRect (curve);

    // Reads the chooser's visibility rather than the parameter, so the captions match what
    // updateEqOverlayVisibility last laid out.
    const bool autoShown = autoEqModeChooser.isVisible();
    text ("EQUALIZER  /  MAIN PATH", ZRFonts::mono (11.0f, true), box (52, 482, 952, 514), left);
    if (autoShown)
    {
        text ("TRANSIENT EMPHASIS / BEFORE DISTORTION", ZRFonts::mono (10.0f, false), box (60, 590, 1000, 618), left);
        text ("Amount: boost  /  Sharpness: bandwidth", ZRFonts::mono (10.0f, false), box (60, 622, 1000, 648), left);
    }
    text ("FREQUENCY / Hz", ZRFonts::mono (10.0f, false), box (700, 890, 1200, 914), left);
    // The unit label moves down by 100 units along with the overlay's top edge when the auto-EQ
    // controls are shown.
    const int d = autoShown ? 632 : 532;
    text ("dB", ZRFonts::mono (10.0f, false), box (38, d, 84, d + 24), left);

    static const char* const gainLabels[] { "24", "12", "0", "-12", "-24" };
    for (int i = 0; i < 5; ++i)
    {
        // Spreads the five labels evenly over the overlay's height, with +24 at its top edge and
        // -24 at its bottom. A height of 212 gives rows at 0, 53, 106, 159 and 212; subtracting 7
        // centres each 14-pixel label on its row.
        const int r = juce::roundToInt ((float) eq.getHeight() * (float) i * 0.25f);
        text (gainLabels[i], ZRFonts::mono (10.0f, false), { curve.getX() + 3, eq.getY() + r - 7, 30, 14 }, left);
    }
}

//==============================================================================
void RURoruduzAudioProcessorEditor::SettingsBtnLF::drawButtonBackground (juce::Graphics& g, juce::Button& b,
                                                                         const juce::Colour&, bool highlighted, bool down)
{
    const auto r = insetBounds (b);
    // A pressed button is normally hovered as well, so down is tested first; the same order holds
    // in the other button styles below.
    g.setColour (alpha (ZRColors::ink, down ? 0x33 : highlighted ? 0x1F : 0x0F));
    g.fillRect (r);
    g.setColour (alpha (ZRColors::ink, down ? 0xCC : highlighted ? 0x8C : 0x4C));
    g.drawRect (r, 1.0f);
}

juce::Font RURoruduzAudioProcessorEditor::SettingsBtnLF::getTextButtonFont (juce::TextButton&, int)
{
    return ZRFonts::mono (11.0f, true);
}

void RURoruduzAudioProcessorEditor::BackBtnLF::drawButtonBackground (juce::Graphics& g, juce::Button& b,
                                                                     const juce::Colour&, bool highlighted, bool down)
{
    // Takes its tint from the button's own text colour, which the constructor sets, so changing
    // that colour restyles the fill and border too.
    const auto base = b.findColour (juce::TextButton::textColourOffId);
    g.setColour (alpha (base, down ? 0x2E : highlighted ? 0x1F : 0x0F));
    g.fillRect (b.getLocalBounds());
    g.setColour (alpha (base, down ? 0xF2 : highlighted ? 0xBF : 0x8C));
    g.drawRect (b.getLocalBounds().toFloat(), 1.0f);
}

juce::Font RURoruduzAudioProcessorEditor::BackBtnLF::getTextButtonFont (juce::TextButton&, int)
{
    return ZRFonts::mono (10.0f, true);
}

void RURoruduzAudioProcessorEditor::EqChipLF::drawButtonBackground (juce::Graphics& g, juce::Button& b,
                                                                    const juce::Colour&, bool highlighted, bool down)
{
    const auto r = insetBounds (b);
    // The switched-on chip is filled with the accent colour and has a heavier border; switched
    // off, it is only an outline until hovered or pressed, as an alpha of 0x00 draws nothing.
    if (b.getToggleState())
    {
        g.setColour (alpha (ZRColors::accent, down ? 0xF2 : highlighted ? 0xE0 : 0xC7));
        g.fillRect (r);
        g.setColour (ZRColors::ink);
        g.drawRect (r, 1.2f);
    }
    else
    {
        g.setColour (alpha (ZRColors::ink, down ? 0x1A : highlighted ? 0x0F : 0x00));
        g.fillRect (r);
        g.setColour (alpha (ZRColors::ink, highlighted ? 0xBF : 0x73));
        g.drawRect (r, 1.0f);
    }
}

juce::Font RURoruduzAudioProcessorEditor::EqChipLF::getTextButtonFont (juce::TextButton&, int)
{
    return ZRFonts::mono (10.0f, true);
}

void RURoruduzAudioProcessorEditor::EqChipLF::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    g.setFont (ZRFonts::mono (10.0f, true));
    g.setColour (ZRColors::ink);
    // Builds the caption from the toggle state and ignores the button's own text, so calling
    // setButtonText would have no visible effect.
    g.drawText (b.getToggleState() ? "EQ  ON" : "EQ  OFF", b.getLocalBounds(), juce::Justification::centred, false);
}

void RURoruduzAudioProcessorEditor::EqTypeBtnLF::drawButtonBackground (juce::Graphics& g, juce::Button& b,
                                                                       const juce::Colour&, bool highlighted, bool down)
{
    // One instance serves all seven buttons, so each is told apart by the typeIndex property
    // stored by the constructor.
    const int index = b.getProperties().getWithDefault ("typeIndex", 0);
    const auto r = insetBounds (b);

    // hasSelection has to be tested as well: with no band selected, selectedType is reset to 0,
    // which is also Bell's index, and Bell would look chosen.
    if (hasSelection && index == selectedType)
    {
        g.setColour (alpha (bandColour, down ? 0xFF : 0xD9));
        g.fillRect (r);
        g.setColour (ZRColors::ink);
        g.drawRect (r, 1.0f);
        return;
    }

    const auto base = hasSelection ? bandColour : ZRColors::textDim;
    g.setColour (alpha (base, down ? 0x2E : highlighted ? 0x1A : 0x00));
    g.fillRect (r);
    // Without a selection the border stays at its faintest and ignores hovering, in keeping with
    // the buttons being disabled then.
    g.setColour (alpha (base, ! hasSelection ? 0x4C : highlighted ? 0xCC : 0x8C));
    g.drawRect (r, 1.0f);
}

juce::Font RURoruduzAudioProcessorEditor::EqTypeBtnLF::getTextButtonFont (juce::TextButton&, int)
{
    return ZRFonts::mono (9.0f, true);
}

void RURoruduzAudioProcessorEditor::EqTypeBtnLF::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    g.setFont (ZRFonts::mono (9.0f, true));
    g.setColour (hasSelection ? ZRColors::ink : ZRColors::textDim);
    // Shifts the label up by one pixel within the full button area.
    g.drawText (b.getButtonText(), juce::Rectangle<int> (0, -1, b.getWidth(), b.getHeight()),
                juce::Justification::centred, false);
}

void RURoruduzAudioProcessorEditor::MonoButtonLF::drawButtonBackground (juce::Graphics& g, juce::Button& b,
                                                                        const juce::Colour&, bool highlighted, bool down)
{
    const auto r = insetBounds (b);
    // When switched on, the fill is solid ink whether or not the button is hovered or pressed;
    // those states only tint it while off. The auto-EQ button shares this style.
    g.setColour (b.getToggleState() ? ZRColors::ink : alpha (ZRColors::ink, down ? 0x24 : highlighted ? 0x0F : 0x00));
    g.fillRect (r);
    g.setColour (alpha (ZRColors::ink, 0xA6));
    g.drawRect (r, 1.0f);
}

void RURoruduzAudioProcessorEditor::MonoButtonLF::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    g.setFont (ZRFonts::mono (9.0f, true));
    // Swaps to the background colour when on, since ink text would vanish against the ink fill.
    g.setColour (b.getToggleState() ? ZRColors::background : ZRColors::ink);
    g.drawText (b.getButtonText(), b.getLocalBounds(), juce::Justification::centred, true);
}
