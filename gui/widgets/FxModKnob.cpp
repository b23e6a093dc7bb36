/*
 * Runs a modulation slot built from a depth slider and a second slider that holds the source
 * number, 0 meaning unassigned. Drops, the popup menu, the parameter attachment and the setters
 * all change the source slider, and updateModTargetDisp then refreshes the label, colours and
 * cursor and passes the track colour to the QmModulatableKnob around the slot. Depth changes reach
 * that knob through the depth slider's own callback. Clearing the source also sets the depth to 0.
 */
#include "gui/widgets/FxModKnob.h"

#include "gui/base/QmHoverCursor.h"

#include "gui/base/QmEditorHost.h"
#include "gui/base/QmMenuPresenter.h"
#include "gui/base/QmParamAttach.h"
#include "gui/widgets/QmMidiLearnMenu.h"
#include "gui/widgets/QmModulatableKnob.h"
#include "params/QmParamLabels.h"

#include <cmath>

namespace
{
// What the slot shows for each source: nothing, the unit number, the macro number.
const juce::String& sourceLabel (int source)
{
    // Static because the function returns a reference into it. The macros start again at "1" after
    // the four units, so source 7 shows "3".
    static const std::array<juce::String, FxModKnob::numSources> labels {
        "", "1", "2", "3", "4", "1", "2", "3", "4", "5", "6", "7", "8"
    };
    return labels[(size_t) juce::jlimit (0, FxModKnob::numSources - 1, source)];
}

constexpr juce::uint32 transparent = 0x00000000;
} // namespace

void FxModKnob::PopupSlider::mouseDown (const juce::MouseEvent& e)
{
    if (! QmMidiLearnMenu::isRightClick (e))
    {
        juce::Slider::mouseDown (e);
        return;
    }

    // The slider never sees a right click, so opening the slot's menu cannot start a depth drag.
    if (auto* slot = findParentComponentOfClass<FxModKnob>())
        slot->openPopupMenu (e);
}

double FxModKnob::PopupSlider::snapValue (double attemptedValue, juce::Slider::DragMode)
{
    // The window is 0.005 to either side, ends excluded: 0.503 becomes 0.5, while 0.51 stays.
    return attemptedValue > (double) 0.495f && attemptedValue < (double) 0.505f ? 0.5 : attemptedValue;
}

FxModKnob::FxModKnob()
{
    for (int i = 0; i < (int) unitColours.size(); ++i)
        unitColours[(size_t) i] = theme->modTrackColourSet1[i];

    addAndMakeVisible (depthKnob);
    depthKnob.setName ("Mod");
    depthKnob.setTooltip ("Mod depth of this parameter, right click/drag&drop to assign a mod source");
    depthKnob.setLookAndFeel (modKnob3Style);
    QmHoverCursor::set (depthKnob, juce::MouseCursor::UpDownResizeCursor);
    depthKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    depthKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // Angles are in radians clockwise from the top, about 1.05 pi to 2.95 pi; the final true stops
    // a drag at the ends.
    depthKnob.setRotaryParameters (3.2986722f, 9.267698f, true);
    // The depth companions' range, so an unbound slot behaves like a bound one.
    depthKnob.setRange (-1.0, 1.0);
    depthKnob.setValue (0.0, juce::dontSendNotification);
    depthKnob.setColour (juce::Slider::backgroundColourId, slotBg);
    depthKnob.setColour (juce::Slider::rotarySliderOutlineColourId, theme->modSlotRing[colorIndex]);
    depthKnob.setColour (juce::Slider::trackColourId, juce::Colours::skyblue);
    depthKnob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff999999));
    depthKnob.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff000000));
    depthKnob.setTextValueSuffix ({});
    // These settings only shape velocity mode; holding the ctrlAlt modifiers swaps a drag into it.
    depthKnob.setVelocityModeParameters (1.0, 1, knobVelocityOffset, true,
                                         QmModulatableKnob::ctrlAlt);

    depthKnob.onValueChange = [this]
    {
        // Looked up at every change because the slot has no parent yet while it is being
        // constructed; outside such a knob nothing is passed on.
        if (auto* knob = findParentComponentOfClass<QmModulatableKnob>())
            knob->setModValProp (slotIndex, depthKnob.getValue());
    };

    sourceSlider.setRange (0.0, (double) (numSources - 1), 1.0);
    sourceSlider.onValueChange = [this] { updateModTargetDisp(); };

    // The source is still 0 and has fired no callback, so the unassigned look is applied here.
    updateModTargetDisp();
}

FxModKnob::~FxModKnob()
{
    // The attachments refer to the sliders, so they go first, whatever order the members are
    // declared in.
    depthAttachment.reset();
    sourceAttachment.reset();
    // The slider does not own its look-and-feel, so it lets go of it before the members are
    // destroyed.
    depthKnob.setLookAndFeel (nullptr);
}

void FxModKnob::paint (juce::Graphics& g)
{
    g.fillAll (slotBg);
}

void FxModKnob::resize_guiBounds()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();
}

void FxModKnob::resized()
{
    resize_guiBounds();
    depthKnob.setBounds (guiBounds);
}

int FxModKnob::sourceForDescription (const juce::String& description)
{
    static const juce::StringArray accepted { "Mod1", "Mod2", "Mod3", "Mod4", "Macro1", "Macro2",
                                              "Macro3", "Macro4", "Macro5", "Macro6", "Macro7", "Macro8" };
    // indexOf gives -1 for an unknown text, which becomes 0, no source. "Mod3" at index 2 gives 3
    // and "Macro1" at index 4 gives 5; the match is case-sensitive.
    return accepted.indexOf (description) + 1;
}

int FxModKnob::validSource (double value)
{
    // NaN would survive the clamp, and converting it to int is undefined, so it counts as
    // unassigned, as do infinities.
    if (! std::isfinite (value))
        return 0;

    // Limited first, then cut to a whole number: -3 gives 0 and 4.9 gives 4.
    return (int) juce::jlimit (0.0, (double) (numSources - 1), value);
}

juce::Colour FxModKnob::sourceColour (int source) const
{
    if (source >= 1 && source <= 4)
        return unitColours[(size_t) (source - 1)];

    // Macro colours are indexed from 0, so source 5 reads macroColour[0]. Source 0 and numbers out
    // of range fall through to transparent.
    if (source >= 5 && source < numSources)
        return theme->macroColour[source - 5];

    return juce::Colour (transparent);
}

bool FxModKnob::isInterestedInDragSource (const SourceDetails& details)
{
    // While this is false, JUCE sends the slot no enter or drop calls, so a disabled slot or an
    // unrelated drag causes no highlight.
    return isEnabled() && sourceForDescription (details.description.toString()) > 0;
}

void FxModKnob::itemDragEnter (const SourceDetails& details)
{
    const int source = sourceForDescription (details.description.toString());

    // Only the slider's colour changes here; slotBg keeps the normal background for itemDragExit
    // and itemDropped to restore.
    if (source > 0)
        depthKnob.setColour (juce::Slider::backgroundColourId, sourceColour (source).brighter (dragHighlight));
}

void FxModKnob::itemDragExit (const SourceDetails& details)
{
    if (sourceForDescription (details.description.toString()) > 0)
        depthKnob.setColour (juce::Slider::backgroundColourId, slotBg);
}

void FxModKnob::itemDropped (const SourceDetails& details)
{
    const int source = sourceForDescription (details.description.toString());

    if (source > 0 && isEnabled())
        setSrcVal (source);

    // A drop is not followed by itemDragExit, so the highlight has to be removed here too, whether
    // or not a source was set.
    depthKnob.setColour (juce::Slider::backgroundColourId, slotBg);
}

bool FxModKnob::shouldDrawDragImageWhenOver()
{
    return true;
}

void FxModKnob::setAttachments (juce::AudioProcessorValueTreeState& state, const juce::String& sourceId,
                                const juce::String& depthId)
{
    // The old bindings go first: while both exist, each would write the other's value.
    depthAttachment.reset();
    sourceAttachment.reset();
    using Attachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    // Depth is bound before the source, so if the source then changes to 0, the zero depth set by
    // updateModTargetDisp can reach the depth parameter as well.
    depthAttachment = QmParamAttach::make<Attachment> (state, depthId, depthKnob);
    sourceAttachment = QmParamAttach::make<Attachment> (state, sourceId, sourceSlider);
    // Called directly because a parameter equal to the slider's present source fires no change
    // callback.
    updateModTargetDisp();
}

void FxModKnob::updateModTargetDisp()
{
    const int source = validSource (sourceSlider.getValue());
    const auto colour = sourceColour (source);

    depthKnob.setTextValueSuffix (sourceLabel (source));
    depthKnob.setColour (juce::Slider::trackColourId, colour);

    if (source == 0)
    {
        depthKnob.setColour (juce::Slider::textBoxTextColourId, colour);
        depthKnob.setColour (juce::Slider::textBoxBackgroundColourId, slotBg);
        QmHoverCursor::set (depthKnob, juce::MouseCursor::NormalCursor);
        // Sent synchronously so that a depth other than 0 is cleared in the surrounding knob
        // before this method goes on.
        depthKnob.setValue (0.0, juce::sendNotificationSync);
    }
    else
    {
        // Unit numbers are lit a little above their colour; macro numbers use it as it is.
        depthKnob.setColour (juce::Slider::textBoxTextColourId, source <= 4 ? colour.brighter (0.35f) : colour);
        depthKnob.setColour (juce::Slider::textBoxBackgroundColourId, displayBg);
        QmHoverCursor::set (depthKnob, juce::MouseCursor::UpDownResizeCursor);
    }

    // Source 0 is passed on too, as the transparent colour, so clearing a slot also updates its
    // track in the knob.
    if (auto* knob = findParentComponentOfClass<QmModulatableKnob>())
        knob->setModTrackColor (slotIndex, colour);

    depthKnob.repaint();
}

juce::PopupMenu FxModKnob::buildSourceMenu()
{
    juce::PopupMenu menu;
    // Item ids are the source plus one, because JUCE returns 0 for a menu closed without a choice.
    // Clear is id 1 for source 0, and source 5 has id 6.
    menu.addItem (1, "Clear");

    // Sources 1 to 12: the four units, then the eight macros.
    const auto& sources = QmParamLabels::modSources();

    for (int source = 1; source < sources.size(); ++source)
        menu.addItem (1 + source, sources[source]);

    return menu;
}

void FxModKnob::openPopupMenu (const juce::MouseEvent&)
{
    if (! isEnabled() || QmEditorHost::find (*this) == nullptr)
        return;

    // The menu scales with the slot: a width of 20 gives items 20 high and a menu at least 60
    // wide.
    const int w = getWidth();
    const auto options = QmMenuPresenter::atMouse (depthKnob)
                             .withMinimumWidth ((int) (3.0 * w))
                             .withStandardItemHeight (w)
                             .withMaximumNumColumns (8);

    // The answer comes later: a host may have rebuilt the panel (and this slot) meanwhile.
    QmMenuPresenter::show (buildSourceMenu(), options,
                           [safeSlot = juce::Component::SafePointer<FxModKnob> (this)] (int itemId)
                           {
                               // An id of 0 leaves the source as it is; the others turn back into
                               // sources by subtracting one.
                               if (safeSlot != nullptr && itemId >= 1 && itemId <= numSources)
                                   safeSlot->setSrcVal (itemId - 1);
                           });
}

void FxModKnob::reset()
{
    setValue (0.0);
    setSrcVal (0.0);
}

void FxModKnob::setSourceAndDepth (double source, double depth)
{
    // The source goes first because it decides whether the depth is kept: (3, 0.5) ends at depth
    // 0.5, but (0, 0.5) at 0. In the other order the test would look at the previous source.
    setSrcVal (source);
    setValue (isModAssignActive() ? depth : 0.0);
}

void FxModKnob::setValue (double depth)
{
    // The slider holds the depth to its range, and a change has run onValueChange by the time this
    // returns.
    depthKnob.setValue (depth, juce::sendNotificationSync);
}

void FxModKnob::setSrcVal (double source)
{
    sourceSlider.setValue (validSource (source), juce::sendNotificationSync);
    // Setting the slider to the number it already holds fires no callback, so the display is
    // refreshed here in either case; a second refresh after a real change gives the same result.
    updateModTargetDisp();
}

double FxModKnob::getModDepVal() const
{
    return depthKnob.getValue();
}

double FxModKnob::getModSrcVal() const
{
    return sourceSlider.getValue();
}

bool FxModKnob::isModAssignActive() const
{
    return validSource (sourceSlider.getValue()) > 0;
}

void FxModKnob::setBgColor (juce::Colour c)
{
    // Remembered as well as applied, because the end of a drag and the unassigned look both read
    // slotBg again.
    slotBg = c;
    depthKnob.setColour (juce::Slider::backgroundColourId, c);
    depthKnob.repaint();
    repaint();
}

void FxModKnob::setDispBgColor (juce::Colour c)
{
    // updateModTargetDisp applies displayBg again whenever it finds a source assigned.
    displayBg = c;
    depthKnob.setColour (juce::Slider::textBoxBackgroundColourId, c);
    depthKnob.repaint();
    repaint();
}

void FxModKnob::setOutlineColor (juce::Colour c)
{
    outlineColour = c;
    depthKnob.setColour (juce::Slider::rotarySliderOutlineColourId, c);
}

void FxModKnob::setLnf (int which)
{
    // 0 selects the style the constructor starts with; any other number selects modKnob2Style.
    if (which == 0)
        depthKnob.setLookAndFeel (modKnob3Style);
    else
        depthKnob.setLookAndFeel (modKnob2Style);
}

void FxModKnob::setModTrkColorSet (int set)
{
    // An unknown set number leaves the current colours in place.
    if (set != 0 && set != 1)
        return;

    // Only the table changes here. The colour already on the slider and in the surrounding knob
    // stays until updateModTargetDisp runs again, as it does on a call to setSrcVal.
    for (int i = 0; i < (int) unitColours.size(); ++i)
        unitColours[(size_t) i] = set == 0 ? theme->modTrackColourSet1[i] : theme->modTrackColourSet2[i];
}
