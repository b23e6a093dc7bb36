/*
 * Joins the five rows' trees into one XML document and hands such a document's children back to
 * the rows. The preset store calls makeDocument and applyDocument through the two lambdas it is
 * given, and getStateAsString uses makeDocument directly.
 */
#include "gui/modulation/QmStepLfo_PresetMenuHandler.h"

#include "params/PluginSettingState.h"

// The lambdas reach the rows through this. Since presets is declared after the rows, the rows are
// built before it and destroyed after it.
QmStepLfo_PresetMenuHandler::QmStepLfo_PresetMenuHandler (QmMod_StepLfoPanel&)
    : presets ({ ".qmstplfo3", &PluginSettingState::stepLfoPresetFolder, true, "Clipboard holds no step LFO" },
               [this] (const juce::String& name, bool forFile) { return makeDocument (name, forFile); },
               [this] (const juce::XmlElement& xml, bool fromFile) { return applyDocument (xml, fromFile); })
{
}

QmStepLfo_PresetMenuHandler::~QmStepLfo_PresetMenuHandler() = default;

juce::PopupMenu QmStepLfo_PresetMenuHandler::getMyPresetMenu()
{
    auto menu = presets.buildMenu();
    menu.setLookAndFeel (menuStyle);
    return menu;
}

void QmStepLfo_PresetMenuHandler::getStateAsString (juce::String& out)
{
    if (const auto xml = makeDocument (presets.presetName.toString(), false))
        out = xml->toString();
}

std::unique_ptr<juce::XmlElement> QmStepLfo_PresetMenuHandler::makeDocument (const juce::String& name, bool forFile)
{
    juce::ValueTree document (forFile ? "steplfo3" : "steplfo");

    // Copies are needed because a ValueTree can have only one parent, and each row keeps its own
    // tree.
    for (QmStepLfo_TreeRow* row : { (QmStepLfo_TreeRow*) &stepPanel, (QmStepLfo_TreeRow*) &lockRow, (QmStepLfo_TreeRow*) &rateRow,
                                    (QmStepLfo_TreeRow*) &onOffRow, (QmStepLfo_TreeRow*) &strip })
        document.appendChild (row->getValueTreeState().createCopy(), nullptr);

    auto xml = document.createXml();

    if (xml != nullptr)
        xml->setAttribute ("presetname", name);

    return xml;
}

bool QmStepLfo_PresetMenuHandler::applyDocument (const juce::XmlElement& xml, bool fromFile)
{
    if (! xml.hasTagName ("steplfo3") && ! xml.hasTagName ("steplfo"))
        return false;

    const std::pair<const char*, QmStepLfo_TreeRow*> rows[] = {
        { "stepwave", &stepPanel }, { "steplock", &lockRow }, { "steprate", &rateRow },
        { "steponoff", &onOffRow }, { "numbsliders", &strip },
    };

    // The right root alone is not enough: a document without any of the five children returns
    // false.
    bool applied = false;

    for (const auto& [name, row] : rows)
    {
        if (auto* child = xml.getChildByName (name))
        {
            row->setValueTreeState (juce::ValueTree::fromXml (*child));
            applied = true;
        }
    }

    // For a file, the name inside the document is not used here.
    if (applied && ! fromFile)
        presets.presetName = xml.getStringAttribute ("presetname");

    return applied;
}
