/*
 * Owns the sections of the editor's picture and connects them. The constructor builds them and
 * ends with setSize, which runs the first layout. resize_guiBounds then cuts the area with layOut
 * and places the children, and colorMapping passes the colour mode down to them. Scale updates are
 * stored at once for the two pitch lookups, while timer 0 delays the sequencer frame's refresh;
 * initialising uses the same timer.
 */
#include "gui/editor/QmPelorin2_MainPanel.h"

#include "plugin/PluginProcessor.h"

namespace
{
// Pitch class 0..11 of any whole number.
int pitchClass (int n)
{
    // % keeps the sign in C++, so -1 % 12 is -1; adding 12 and reducing again gives 11.
    return ((n % 12) + 12) % 12;
}

// Takes int (r x fraction) rows, at most r.
int share (int r, double fraction)
{
    return juce::jmin ((int) (r * fraction), r);
}
} // namespace

QmPelorin2_MainPanel::QmPelorin2_MainPanel (Qmpelorin2AudioProcessor& p, juce::ValueTree uiState, int initialColorIndex)
    : bgComp (juce::Colours::black),
      fxMainPanel (p.getValueTreeState(), p.undoManager, p.midiFxTree, p.veloCurveTree, p.scaleTree, p.scale2Tree,
                   p.octData, p.harmonizerData, p.ccData, p.midiCtrlData, p.noteChanceData, p.noteEchoData, p.scaleData,
                   p.scale2Data, p.transpData, p.veloData, p.recData, p.midiMapTree),
      menuPanel (uiState),
      stepRecPanel (p.keyboardState),
      uiStateTree (uiState)
{
    colorIndex = initialColorIndex;

    addAndMakeVisible (fxMainPanel);
    addAndMakeVisible (bottomPanel);
    bottomPanel.setAttachment (p.getValueTreeState());
    addAndMakeVisible (menuPanel);
    menuPanel.setPresetNameSrc (p.presetNameValue);
    bottomPanel.updateCompColor();

    seqModeMainPanel = std::make_unique<QmPelo2_SeqModeMainPanel> (
        p.getValueTreeState(), uiStateTree, colorIndex, p.currentStepValue, p.chainPositionValue, p.euclidSeqData,
        p.lfoData, p.probLfoData, p.stepLfoData, p.mpeData, p.sahData, p.modSigState, p.midiMapTree);
    addAndMakeVisible (*seqModeMainPanel);

    addAndMakeVisible (bgComp);
    bgComp.toBack();

    // Comes last because it calls resized(), which places the sequencer frame only once that
    // exists.
    setSize (designWidth, designHeight);
}

QmPelorin2_MainPanel::~QmPelorin2_MainPanel()
{
    stopTimer (scaleTimer);
}

bool QmPelorin2_MainPanel::isBottomShown() const
{
    // A missing property counts as shown; going through text reads 1 and "1" alike.
    return uiStateTree.getProperty ("bottompanel", 1).toString().getIntValue() == 1;
}

void QmPelorin2_MainPanel::resized()
{
    resize_guiBounds();
}

// Each share is cut from what the previous ones left and rounded down. At height 650, t = 24, s =
// int (626 x 0.667) = 417, r = 209 and f = 188: the frame starts at row 24, the effects at 441,
// and the bottom strip takes 20 rows from 629, leaving the last row to the background.
QmPelorin2_MainPanel::Sections QmPelorin2_MainPanel::layOut (juce::Rectangle<int> area)
{
    const int x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const int t = share (h, 0.0379);
    const int s = share (h - t, 0.667);
    const int r = h - t - s;
    const int f = share (r, 0.9);

    Sections sections;
    // The menu bar leaves the top row of its share to the background.
    sections.menuBar = t > 0 ? juce::Rectangle<int> (x, y + 1, w, t - 1) : juce::Rectangle<int> (x, y + t, w, 0);
    sections.frame = { x, y + t, w, s };
    sections.fx = { x, y + t + s, w, f };
    sections.bottom = { x, y + t + s + f, w, juce::jmax (r - f - 1, 0) };
    return sections;
}

int QmPelorin2_MainPanel::visibleDesignHeight (bool bottomShown)
{
    return bottomShown ? designHeight : layOut ({ designWidth, designHeight }).frame.getBottom();
}

void QmPelorin2_MainPanel::resize_guiBounds()
{
    const auto b = getLocalBounds();
    bgComp.setBounds (b);

    const bool shown = isBottomShown();
    bottomPanel.setVisible (shown);
    bottomPanel.setEnabled (shown);
    fxMainPanel.setVisible (shown);

    const auto sections = layOut (b);
    menuArea = sections.menuBar;
    seqArea = sections.frame;
    fxArea = sections.fx;

    menuPanel.setBounds (menuArea);
    bottomPanel.setBounds (sections.bottom);

    // While attached, the step-input panel takes the rack's place; the rack is laid out again once
    // the panel is removed.
    if (stepRecPanel.getParentComponent() == this)
        stepRecPanel.setBounds (fxArea);
    else
        fxMainPanel.setBounds (fxArea);

    if (seqModeMainPanel != nullptr)
        seqModeMainPanel->setBounds (seqArea);
}

void QmPelorin2_MainPanel::timerCallback (int timerId)
{
    if (timerId != scaleTimer)
        return;

    // Timers repeat, so stopping it here makes the refresh a single shot.
    stopTimer (scaleTimer);

    if (seqModeMainPanel != nullptr)
        seqModeMainPanel->scaleIsUpdated();
}

void QmPelorin2_MainPanel::colorMapping()
{
    bgComp.setFillColour (theme->base[colorIndex]);

    for (QmPelorin2_GuiBase* child : { static_cast<QmPelorin2_GuiBase*> (&menuPanel),
                                       static_cast<QmPelorin2_GuiBase*> (&fxMainPanel),
                                       static_cast<QmPelorin2_GuiBase*> (&bottomPanel),
                                       static_cast<QmPelorin2_GuiBase*> (seqModeMainPanel.get()) })
    {
        if (child != nullptr)
        {
            child->colorIndex = colorIndex;
            child->colorMapping();
        }
    }

    repaint();
}

void QmPelorin2_MainPanel::presetChanged()
{
    if (auto* frame = seqModeMainPanel.get())
        frame->presetChanged();

    fxMainPanel.presetChanged();
}

void QmPelorin2_MainPanel::reset()
{
    fxMainPanel.reset();
    stopTimer (scaleTimer);
}

void QmPelorin2_MainPanel::initButtonClicked()
{
    if (seqModeMainPanel != nullptr)
        seqModeMainPanel->initButtonClicked();

    startTimer (scaleTimer, initRefreshMs);
}

void QmPelorin2_MainPanel::updateScaleStuff (std::array<int, 12> map, std::tuple<int, bool> rootAndMode)
{
    // The panels derive the map from stored text: keep every entry a key (-1..12).
    for (auto& entry : map)
        entry = juce::jlimit (-1, 12, entry);

    scaleMap = map;
    scaleRoot = pitchClass (std::get<0> (rootAndMode));
    scaleMapAbsolute = std::get<1> (rootAndMode);
    startTimer (scaleTimer, scaleRefreshMs);
}

// Entries are offsets from the root in both index modes. With root 2, a map indexed from the root
// and note 64, the index is (64 - 2 + 12) % 12 = 2, and an entry of 2 gives pitch class 4. The
// added 12 lets notes 0 and 1 wrap to indices 10 and 11.
int QmPelorin2_MainPanel::getScaledPitchVal (int note) const
{
    const int i = scaleMapAbsolute ? pitchClass (note) : pitchClass (juce::jmax (note - scaleRoot + 12, 0));
    const int entry = scaleMap[(size_t) i];

    // A key without a note stays one whatever the root.
    if (entry == -1)
        return -1;

    return (scaleRoot + entry) % 12;
}

int QmPelorin2_MainPanel::getScaledPitchVal2 (int note) const
{
    note = juce::jlimit (0, 127, note);

    if (scaleMapAbsolute)
    {
        const int entry = scaleMap[(size_t) (note % 12)];
        return entry == -1 ? -1 : juce::jlimit (0, 127, scaleRoot + entry + 12 * (note / 12));
    }

    // Unlike in getScaledPitchVal, notes below the root are read as the root. With root 2, note 61
    // gives d = 59, so index 11 and octave 4; an entry of 11 returns 2 + 48 + 11 = 61.
    const int d = juce::jmax (note - scaleRoot, 0);
    const int entry = scaleMap[(size_t) (d % 12)];
    return entry == -1 ? -1 : juce::jlimit (0, 127, scaleRoot + 12 * (d / 12) + entry);
}

// The switch has already flipped when this runs. The panel is attached or detached before
// resized(), because the layout depends on its parent.
void QmPelorin2_MainPanel::stepRecPanelOpenButtonClicked()
{
    if (menuPanel.stepRecButton.getToggleState())
    {
        addAndMakeVisible (stepRecPanel);
        stepRecPanel.setAlpha (1.0f);
    }
    else
    {
        removeChildComponent (&stepRecPanel);
    }

    resized();
}

void QmPelorin2_MainPanel::stepRecCloseButtonClicked()
{
    // Turning the switch off leads back to stepRecPanelOpenButtonClicked, which detaches the
    // panel.
    menuPanel.stepRecCloseButtonClicked();
}

void QmPelorin2_MainPanel::recPanelFulMinButtonTriggered()
{
    fxMainPanel.recPanelFulMinButtonTriggered();
}
