/*
 * Draws a plus that brightens under the mouse and turns a click into a request to the enclosing
 * rack panel. mouseDown asks the rack which effects it holds and shows a menu built from that; the
 * menu's callback then hands the chosen type and slotIndex to the rack, which does the inserting.
 */
#include "gui/midifx/AddComp.h"

#include "gui/base/QmMenuPresenter.h"
#include "gui/logic/QmMidiFxTypes.h"
#include "gui/midifx/QmMidiFX_RackContentPanel.h"

AddComp::AddComp (int index)
    : slotIndex (index)
{
    setTooltip ("Click to insert Midi FX unit here");
}

void AddComp::resized()
{
    // The plus is built on an 1100 by 1100 grid and scaled with its proportions kept: a slot 22
    // wide and 400 high gives a factor of 0.02, so bars 6 pixels thick. A slot without area has
    // nothing to scale to, so its path stays empty.
    plusIcon.clear();
    plusIcon.addRoundedRectangle (400.0f, 0.0f, 300.0f, 1100.0f, 50.0f);
    plusIcon.addRoundedRectangle (0.0f, 400.0f, 1100.0f, 300.0f, 50.0f);

    if (getWidth() > 0 && getHeight() > 0)
        plusIcon.applyTransform (plusIcon.getTransformToScaleToFit (getLocalBounds().toFloat(), true));
    else
        plusIcon.clear();
}

void AddComp::paint (juce::Graphics& g)
{
    g.fillAll (theme->panelBg[colorIndex]);

    if (hover)
    {
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        g.fillRoundedRectangle (getLocalBounds().toFloat().reduced (1.0f), 2.0f);
    }

    g.setColour (theme->panelBg[0].brighter (hover ? 2.5f : 0.48f));
    g.fillPath (plusIcon);
}

void AddComp::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void AddComp::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void AddComp::colorMapping()
{
    repaint();
}

juce::PopupMenu AddComp::buildInsertMenu (const std::array<bool, 10>& present)
{
    juce::PopupMenu menu;

    // present is indexed by type, so the types in the menu order must lie in 0 to 9.
    for (int type : QmMidiFxTypes::insertMenuOrder())
        menu.addItem (QmMidiFxTypes::insertItemId (type), QmMidiFxTypes::insertMenuText (type), ! present[(size_t) type]);

    return menu;
}

void AddComp::mouseDown (const juce::MouseEvent&)
{
    auto* rack = findParentComponentOfClass<QmMidiFX_RackContentPanel>();

    if (getWidth() <= 0 || getHeight() <= 0 || rack == nullptr)
        return;

    rack->getFxActiveStates (presence);

    const auto options = QmMenuPresenter::atMouse (*this)
                             .withMinimumWidth ((int) (0.075 * getWidth()))
                             .withStandardItemHeight ((int) (0.13 * getHeight()))
                             .withMaximumNumColumns (16);

    // The callback can run after mouseDown has returned, when the slot may be gone, hence the
    // SafePointer and the second search for the rack. A dismissed menu gives 0 and is dropped;
    // 1003 means type 3.
    juce::Component::SafePointer<AddComp> self (this);
    QmMenuPresenter::show (buildInsertMenu (presence), options,
                           [self] (int result)
                           {
                               if (self == nullptr || result < 1000)
                                   return;

                               if (auto* r = self->findParentComponentOfClass<QmMidiFX_RackContentPanel>())
                                   r->addMidiFxItem (result - 1000, self->slotIndex);
                           });
}
