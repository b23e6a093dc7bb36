/*
 * Keeps one unit's tab component and its type parameter in step in both directions. typeSlider is
 * never added to the panel and only carries the value: the attachment moves it, its callback
 * selects the tab, and updateModTypeDisp sends the tab index back. The constructor builds the tabs
 * with no parameter bound; setAttachments must follow to connect the type and the pages.
 */
#include "gui/modulation/QmModUnitPanel.h"

#include "gui/base/QmParamAttach.h"
#include "modulation/LfoData.h"
#include "modulation/MpeData.h"
#include "modulation/ProbLfoData.h"
#include "modulation/SahData.h"
#include "modulation/StepLfoData.h"
#include "params/QmParamLabels.h"

namespace
{
constexpr juce::uint32 tabColour = 0xff202020;
} // namespace

// unit is clamped to 0..3, so 7 becomes 3. The pages take the clamped unitIndex, which works
// because the header declares it before them.
QmModUnitPanel::QmModUnitPanel (int unit, LfoData<float>& lfo, ProbLfoData<float>& probLfo, StepLfoData<float>& stepLfo,
                                MpeData<float>& mpe, SahData<float>& sah)
    : unitIndex (juce::jlimit (0, 3, unit)),
      lfoPanel (lfo, unitIndex),
      probLfoPanel (probLfo, unitIndex),
      stepLfoPanel (stepLfo, unitIndex),
      mpePanel (mpe, unitIndex),
      sahPanel (sah, unitIndex)
{
    baseColor = theme->modUnitColour[unitIndex];

    for (int t = 0; t < numTypes; ++t)
    {
        auto& page = getTypePanel (t);
        page.setVisible (false);
        // The final false leaves ownership with this panel: the pages are members, so the tab
        // component must not delete them.
        tabs.addTab (typeNames()[t], juce::Colour (tabColour), &page, false);
    }

    tabs.setOutline (0);
    addAndMakeVisible (tabs);
    tabs.setLookAndFeel (&tabStyle);
    tabStyle.setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colour (tabColour));

    auto& bar = tabs.getTabbedButtonBar();
    bar.setColour (juce::TabbedButtonBar::frontTextColourId, baseColor);
    bar.setColour (juce::TabbedButtonBar::tabTextColourId, baseColor);

    for (int t = 0; t < numTypes; ++t)
        if (auto* button = bar.getTabButton (t))
            button->setColour (juce::TextButton::buttonColourId, baseColor.darker (0.57f));

    typeSlider.setRange (0.0, numTypes - 1, 1.0);
}

QmModUnitPanel::~QmModUnitPanel()
{
    // The callback goes before the attachment, so nothing can switch tabs during teardown. The
    // tabs are then emptied while the pages still exist.
    typeSlider.onValueChange = nullptr;
    typeAttachment.reset();
    tabs.setLookAndFeel (nullptr);
    tabs.clearTabs();
}

const juce::StringArray& QmModUnitPanel::typeNames()
{
    return QmParamLabels::unitTypes();
}

// The cases follow the tab order. Any index without a case, 0 included, gives the LFO page, so a
// reference is always returned.
juce::Component& QmModUnitPanel::getTypePanel (int type)
{
    switch (type)
    {
        case 1:  return probLfoPanel;
        case 2:  return stepLfoPanel;
        case 3:  return mpePanel;
        case 4:  return sahPanel;
        default: return lfoPanel;
    }
}

void QmModUnitPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    // Dropping the old attachment first keeps two from driving typeSlider at once. Unit 0 binds
    // "mod_unit1_type".
    typeAttachment.reset();
    typeAttachment = QmParamAttach::make<QmChoiceAttachment> (
        state, "mod_unit" + juce::String (unitIndex + 1) + "_type", typeSlider);

    typeSlider.onValueChange = [this] { tabs.setCurrentTabIndex ((int) typeSlider.getValue(), true); };

    lfoPanel.setAttachments (state, unitIndex);
    probLfoPanel.setAttachments (state, unitIndex);
    stepLfoPanel.setAttachments (state, unitIndex);
    mpePanel.setAttachment (state, unitIndex);
    sahPanel.setAttachment (state, unitIndex);

    // The stored type may be the tab already current, which reports no change.
    tabs.setCurrentTabIndex ((int) typeSlider.getValue(), false);
    updateModTypeDisp();
}

void QmModUnitPanel::updateModTypeDisp()
{
    // The index is -1 when no tab is current; then no type is written and every page is hidden and
    // disabled.
    const int t = tabs.getCurrentTabIndex();

    // At once, so the parameter never lags behind the tab shown.
    if (t >= 0 && t < numTypes)
        QmChoiceAttachment::choose (typeAttachment.get(), typeSlider, t);

    for (int i = 0; i < numTypes; ++i)
    {
        auto& page = getTypePanel (i);
        page.setVisible (i == t && isVisible());
        page.setEnabled (i == t);
    }

    lfoPanel.controlPhasePosUpdateTimer (t == 0 && isVisible());
}

void QmModUnitPanel::presetChanged()
{
    mpePanel.presetChanged();
}

void QmModUnitPanel::initButtonClicked()
{
    mpePanel.initButtonClicked();
}

void QmModUnitPanel::updateLfoDisp()
{
    lfoPanel.updateWaveDisp();
    mpePanel.presetChanged();
}

void QmModUnitPanel::visibilityChanged()
{
    // Hiding the panel therefore also hides the current page and switches off the LFO page's phase
    // timer.
    updateModTypeDisp();
}

void QmModUnitPanel::paint (juce::Graphics& g)
{
    g.fillAll (baseColor);
}

void QmModUnitPanel::resize_guiBounds()
{
    // The depth changes only when storeLocalBounds returns true; a height of 410 gives 43.
    if (storeLocalBounds())
        tabDepth = (int) (0.105 * getHeight());
}

void QmModUnitPanel::resized()
{
    resize_guiBounds();
    tabs.setTabBarDepth (tabDepth);
    // The one pixel left free shows the unit colour from paint as a border.
    tabs.setBounds (getLocalBounds().reduced (1));
}
