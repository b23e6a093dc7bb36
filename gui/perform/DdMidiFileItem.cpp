/*
 * Turns a press and drag on the icon into a MIDI file that leaves the editor. The first real
 * movement of a press calls writeAndDrag(), which gets the take and folder name from the processor
 * above this component and writes the file. The result then decides between starting the drag and
 * showing a message in the surrounding panel.
 */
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

juce::String DdMidiFileItem::getDragFolderName() const
{
    if (auto* processor = QmMidiLearnMenu::findProcessor (*this))
        return processor->getTakeFolderName();

    // Made on the first call and kept, so later calls without a processor get the same name.
    static const auto sharedName = juce::Uuid().toString();
    return sharedName;
}

QmPelo2_TakesFolder::Written DdMidiFileItem::writeAndDrag()
{
    const auto written = QmPelo2_MidiFileWriter::writeDragFile (readTake(), getDragFolderName());

    if (written.wasOk())
        QmDesktopServices::current().dragFilesOut ({ written.target.getFullPathName() }, this, {});
    else if (auto* panel = findParentComponentOfClass<QmPelorin2_GuiBase>())
        panel->openMessageWndw (failureMessage (written), *this);

    return written;
}

juce::String DdMidiFileItem::failureMessage (const QmPelo2_TakesFolder::Written& written)
{
    return juce::String (couldNotWrite) + ":\n" + written.describePlaces();
}

void DdMidiFileItem::mouseDown (const juce::MouseEvent&)
{
    draggedThisPress = false;
}

void DdMidiFileItem::mouseDrag (const juce::MouseEvent& e)
{
    if (draggedThisPress || ! e.mouseWasDraggedSinceMouseDown())
        return;

    // Set before writing and kept if that fails, so one press gives at most one file or one
    // message.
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
    // The margin follows the height on all sides: an icon 40 high is inset by 1.
    iconPath = QmVorlun4Icons::svgMidiFile.createPath (area.reduced (0.025f * area.getHeight()));
}

void DdMidiFileItem::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (iconColour.withAlpha (0.9f));
    g.fillPath (iconPath);
}
