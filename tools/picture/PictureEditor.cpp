/*
 * Sets up one plug-in instance for one picture and hands out its panel, the panel's area and its
 * image. The constructor fixes the order: axis hooks run before the processor exists, before the
 * editor opens and once it is open, and only then is the panel looked up, since the last hooks can
 * change what shows.
 */
#include "tools/picture/PictureEditor.h"

#include "entry/PluginEntry.h"
#include "gui/editor/PluginEditor.h"
#include "tools/picture/PicturePanels.h"

PictureEditor::PictureEditor (const PictureShot& s)
    : shot (s)
{
    // emplace leaves a value the shot already holds, so this fills gaps only and at() finds every
    // axis below. The "panel" lookup throws unless an axis or the shot has that name.
    for (const auto& axis : pictureAxes())
        shot.emplace (axis.name, axis.defaultValue);

    for (const auto& axis : pictureAxes())
        if (axis.beforeProcessor)
            axis.beforeProcessor (shot.at (axis.name));

    ownProcessor = std::make_unique<Qmpelorin2AudioProcessor> (createPluginEditor);

    for (const auto& axis : pictureAxes())
        if (axis.beforeOpen)
            axis.beforeOpen (*ownProcessor, shot.at (axis.name));

    opened.reset (ownProcessor->createEditorIfNeeded());
    openedEditor = dynamic_cast<Qmpelorin2AudioProcessorEditor*> (opened.get());

    if (openedEditor == nullptr)
        return;

    for (const auto& axis : pictureAxes())
        if (axis.afterOpen)
            axis.afterOpen (*openedEditor, shot.at (axis.name));

    if (const auto* p = findPicturePanel (shot.at ("panel")))
    {
        shotPanel = p->find (*openedEditor);
        drawApart = p->drawApart;
    }
}

PictureEditor::~PictureEditor()
{
    // The processor must forget its active editor before that editor is deleted.
    if (opened != nullptr)
        ownProcessor->editorBeingDeleted (opened.get());

    opened.reset();
}

juce::Component* PictureEditor::panel() const
{
    return shotPanel;
}

juce::Rectangle<int> PictureEditor::area() const
{
    if (shotPanel == nullptr)
        return {};

    // Part-covered edge pixels count whole, and whatever lies outside the editor is clipped off.
    return openedEditor->getLocalArea (shotPanel, shotPanel->getLocalBounds().toFloat())
        .getSmallestIntegerContainer()
        .getIntersection (openedEditor->getLocalBounds());
}

juce::Image PictureEditor::draw() const
{
    // A panel is drawn as the editor shows it: its area of the whole window, at the editor's
    // scale and over what lies behind it.
    if (shotPanel == nullptr)
        return {};

    if (drawApart)
        return drawApart (*openedEditor, *shotPanel);

    return openedEditor->createComponentSnapshot (area(), true, 1.0f);
}

PictureShot PictureEditor::shotWith (std::initializer_list<std::pair<const juce::String, juce::String>> values)
{
    PictureShot s (values);

    for (const auto& axis : pictureAxes())
        s.emplace (axis.name, axis.defaultValue);

    return s;
}
