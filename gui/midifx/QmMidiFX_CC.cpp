/*
 * Arranges eight controller slots as two tab pages and shows one of them at a time. The tab strip
 * is kept at zero depth, so switching comes from the page buttons, whose callback leads to
 * setPageIndex and on to the tabs. Power state, reset and colours are each passed on to the page
 * buttons and both pages, while the frame around them is left to the base class.
 */
#include "gui/midifx/QmMidiFX_CC.h"

#include "midifx/MidiFxCcData.h"
#include "params/QmParamLabels.h"

QmMidiFX_CC::QmMidiFX_CC (MidiFxCcData& data)
    : QmMidiFxPanelBase (8, &data)
{
    // The last argument tells the tabs not to delete the page, because both pages are members of
    // this panel.
    tabs.addTab (QmParamLabels::ccPages()[0], theme->fxAccent[colorIndex], &page1, false);
    tabs.addTab (QmParamLabels::ccPages()[1], theme->fxAccent[colorIndex], &page2, false);
    tabs.setOutline (0);
    tabs.setTabBarDepth (0);
    tabs.setLookAndFeel (tabStyle);
    addAndMakeVisible (tabs);
    addAndMakeVisible (pageSwitch);

    pageSwitch.onShowPage = [this] (int page) { setPageIndex (page); };
}

QmMidiFX_CC::~QmMidiFX_CC()
{
    pageSwitch.onShowPage = nullptr;
    tabs.clearTabs();
    // tabStyle is declared after tabs and is therefore released first, so the tabs must drop their
    // pointer to it here.
    tabs.setLookAndFeel (nullptr);
}

void QmMidiFX_CC::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    setPowerButtonAttach (state, "fx_ccctrl_onoff");
    pageSwitch.setAttachment (state, "fx_ccctrl_page");

    for (auto* page : { &page1, &page2 })
        for (auto& slot : page->slots)
            slot.setAttachments (state);

    onoffButtonStateChange (powerButton.getToggleState());
}

void QmMidiFX_CC::onoffButtonStateChange (bool on)
{
    pageSwitch.setEnabled (on);
    page1.setEnabled (on);
    page2.setEnabled (on);
}

void QmMidiFX_CC::initialize()
{
    initializeGlobalState();
    pageSwitch.page1.setToggleState (true, juce::sendNotificationSync);

    for (auto* page : { &page1, &page2 })
        for (auto& slot : page->slots)
            slot.initialize();
}

void QmMidiFX_CC::setPageIndex (int page)
{
    if (page >= 0 && page < tabs.getNumTabs())
        tabs.setCurrentTabIndex (page, false);
}

CcCtrlUnit& QmMidiFX_CC::getSlot (int index)
{
    // Clamps rather than fails: index 6 gives slot 2 of the second page, and 9 is treated as 7,
    // the last slot.
    const int i = juce::jlimit (0, 7, index);
    return (i < 4 ? page1 : page2).slots[(size_t) (i % 4)];
}

void QmMidiFX_CC::paint (juce::Graphics& g)
{
    paintGlobalStuff (g);
    dDFocusPaint (g);
}

void QmMidiFX_CC::resized()
{
    resizeGlobalStuff();
    calcGuiBaseStuff();
    updateBgPanel();
}

void QmMidiFX_CC::calcGuiBaseStuff()
{
    tabs.setTabBarDepth (0);

    if (isMinimised())
        return;

    const auto c = contentArea;
    const int cx = c.getX(), cy = c.getY(), cw = c.getWidth(), ch = c.getHeight();

    // With a content area 300 wide and 210 high, e is 26 and f is 30, so the buttons get 240 by
    // 22. That leaves b at 182, and the tabs take 173 of it.
    const int e = juce::jmin ((int) (0.12 * ch) + 1, ch);
    const int f = (int) (0.1 * cw);
    pageSwitch.setBounds (cx + f, cy + 2, juce::jmax (0, cw - 2 * f), juce::jmax (0, e - 4));

    const int b = juce::jmax (0, ch - e - 2);
    tabs.setBounds (cx + 2, cy + e + 1, juce::jmax (0, cw - 4), b - (int) (0.05 * b));

    innerPanelPath.clear();
    updatePanelBgPath();
}

void QmMidiFX_CC::colorMapping()
{
    for (auto* page : { &page1, &page2 })
    {
        page->colorIndex = colorIndex;
        page->colorMapping();
    }

    pageSwitch.colorIndex = colorIndex;
    pageSwitch.colorMapping();

    // addTab stored the colour of that moment, so existing tabs need the new one set explicitly.
    for (int i = 0; i < tabs.getNumTabs(); ++i)
        tabs.setTabBackgroundColour (i, theme->fxAccent[colorIndex]);

    colorMappingGlobalStuff();
    repaint();
    updateBgPanel();
    updatePanelBgPath();
}
