#pragma once

#include "gui/editor/PluginEditor.h"
#include "gui/base/QmMessageWindow.h"
#include "gui/base/QmPelorin2_ColorTheme.h"
#include "tools/picture/PictureEditor.h"
#include "tools/picture/PictureTexts.h"

#include "ContactSheet.h"

#include <functional>
#include <vector>

// Pictures of a real editor for the picture tool's tests: a shot opened as the tool opens it,
// drawn, and its texts measured.
namespace editorpictures
{
using Values = std::vector<std::pair<juce::String, juce::String>>;

// The axes not given keep their defaults.
inline PictureShot shotOf (const Values& values, const juce::String& colour, const juce::String& size)
{
    PictureShot shot (values.begin(), values.end());
    shot["colour"] = colour;
    shot["size"] = size;
    return shot;
}

// The colour modes as the tool names them ("DarkYellow").
inline juce::StringArray modeNames()
{
    juce::StringArray names;

    for (const auto* name : QmPelorin2_ColorTheme::modeNames)
        names.add (juce::String (name).removeCharacters (" "));

    return names;
}

struct Measured
{
    // prepare runs on the open editor before it is drawn.
    explicit Measured (const PictureShot& shot, const std::function<void (Qmpelorin2AudioProcessorEditor&)>& prepare = {})
        : opened (shot)
    {
        if (opened.panel() == nullptr)
            return;

        if (prepare)
            prepare (*opened.editor());

        picture = opened.draw();
        texts = findPictureTexts (*opened.editor(), *opened.panel(), opened.area(), picture);
    }

    // A component's bounds in the picture.
    juce::Rectangle<float> areaOf (juce::Component& c) const
    {
        return opened.editor()->getLocalArea (&c, c.getLocalBounds().toFloat()) - opened.area().getPosition().toFloat();
    }

    // The texts drawn by the component or inside it, with this text.
    std::vector<const PictureText*> find (const juce::String& text, const juce::Component* within = nullptr) const
    {
        std::vector<const PictureText*> found;

        for (const auto& t : texts)
            if (t.text == text && (within == nullptr || t.owner == within || within->isParentOf (t.owner)))
                found.push_back (&t);

        return found;
    }

    PictureEditor opened;
    juce::Image picture;
    std::vector<PictureText> texts;
};

// The message window shown: the editor's own, or the one in a call-out box; null when none is.
inline const QmMessageWindow* shownMessage (juce::Component& editor)
{
    for (auto* child : editor.getChildren())
    {
        if (! child->isVisible())
            continue;

        if (auto* window = dynamic_cast<QmMessageWindow*> (child))
            return window;

        if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
            for (auto* content : box->getChildren())
                if (auto* window = dynamic_cast<QmMessageWindow*> (content))
                    return window;
    }

    return nullptr;
}

// Pictures stacked top to bottom on a dark ground, for a person to look at.
inline juce::Image stacked (const std::vector<juce::Image>& pictures)
{
    return qmtest::ContactSheet::stacked (pictures);
}
} // namespace editorpictures
