#include "gui/perform/DdMidiFileItem.h"

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/files/QmDesktopServices.h"
#include "gui/icons/QmVorlun4Icons.h"
#include "gui/widgets/QmMidiLearnMenu.h"
#include "plugin/PluginProcessor.h"
#include "recorder/QmPelo2_MidiFileWriter.h"

DdMidiFileItem::DdMidiFileItem (const juce::String& name, juce::Colour colour)
    : juce::Component (name), iconColour (colour)
{
}

juce::MidiMessageSequence DdMidiFileItem::readTake() const
{
    if (auto* processor = QmMidiLearnMenu::findProcessor (*this))
        return processor->getMainEngine().getRecorder().getExportSequence();

    return {};
}

juce::File DdMidiFileItem::getDragFolder() const
{
    if (auto* processor = QmMidiLearnMenu::findProcessor (*this))
        return processor->getTakeDragFolder();

    static const auto ownFolder = QmPelo2_MidiFileWriter::dragFolderFor (juce::Uuid().toString());
    return ownFolder;
}

QmSafeFileWriter::Outcome DdMidiFileItem::writeAndDrag()
{
    const auto written = QmPelo2_MidiFileWriter::writeDragFile (readTake(), getDragFolder());

    if (written.wasOk())
        QmDesktopServices::current().dragFilesOut ({ written.target.getFullPathName() }, this, {});
    else if (auto* panel = findParentComponentOfClass<QmPelorin2_GuiBase>())
        panel->openMessageWndw (written.explain (couldNotWrite), *this);

    return written;
}

void DdMidiFileItem::mouseDown (const juce::MouseEvent&)
{
    draggedThisPress = false;
}

void DdMidiFileItem::mouseDrag (const juce::MouseEvent& e)
{
    if (draggedThisPress || ! e.mouseWasDraggedSinceMouseDown())
        return;

    draggedThisPress = true;
    writeAndDrag();
}

void DdMidiFileItem::setBackgroundColour (juce::Colour c)
{
    backgroundColour = c;
    repaint();
}

void DdMidiFileItem::resized()
{
    const auto area = getLocalBounds().toFloat();
    iconPath = QmVorlun4Icons::svgMidiFile.createPath (area.reduced (0.025f * area.getHeight()));
}

void DdMidiFileItem::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (iconColour.withAlpha (0.9f));
    g.fillPath (iconPath);
}
