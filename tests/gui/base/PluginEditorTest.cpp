/*
 * Opens and closes real plug-in editors and checks what they do to the process-wide default
 * look-and-feel: the first one installs a shared QmCLAF_Base, further ones reuse it, and closing
 * the last takes it away, along with the typefaces resolved through it.
 */
#include "entry/PluginEntry.h"
#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/styles/QmCLAF_Base.h"

#include <gtest/gtest.h>

namespace
{
bool baseLookIsDefault()
{
    // A cast of the address gives null for another look-and-feel, where a reference cast would
    // throw.
    return dynamic_cast<QmCLAF_Base*> (&juce::LookAndFeel::getDefaultLookAndFeel()) != nullptr;
}

TEST (PluginEditor, baseLookAndFeelIsTheDefaultExactlyWhileAnEditorIsOpen)
{
    // Declared before the editors, so that even an early return from a failed ASSERT destroys each
    // editor before its processor.
    Qmpelorin2AudioProcessor first { createPluginEditor }, second { createPluginEditor };
    ASSERT_FALSE (baseLookIsDefault());

    std::unique_ptr<juce::AudioProcessorEditor> a (first.createEditor());
    ASSERT_TRUE (baseLookIsDefault());

    auto& look = juce::LookAndFeel::getDefaultLookAndFeel();
    EXPECT_EQ (look.findColour (juce::BubbleComponent::backgroundColourId), QmPelorin2_ColorTheme().messageBg);
    EXPECT_EQ (look.findColour (juce::BubbleComponent::outlineColourId), juce::Colour (0xffcccccc));

    std::unique_ptr<juce::AudioProcessorEditor> b (second.createEditor());
    // The same address shows that the second editor shares the first one's instance; look dangles
    // once b closes too.
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &look);

    a.reset();
    EXPECT_TRUE (baseLookIsDefault());
    // b's (its holder and its map window's) and this one.
    EXPECT_EQ (juce::SharedResourcePointer<QmCLAF_Base>().getReferenceCount(), 3);

    b.reset();
    EXPECT_FALSE (baseLookIsDefault());
    // The temporary pointer counts itself, so 1 means no editor still holds the object.
    EXPECT_EQ (juce::SharedResourcePointer<QmCLAF_Base>().getReferenceCount(), 1); // built afresh

    // Reopened: a fresh look-and-feel, the default again until closed.
    a.reset (first.createEditor());
    EXPECT_TRUE (baseLookIsDefault());
    a.reset();
    EXPECT_FALSE (baseLookIsDefault());
}

TEST (PluginEditor, textDrawnWhileOpenUsesTheEmbeddedFacesAndNotAfterwards)
{
    Qmpelorin2AudioProcessor processor { createPluginEditor };
    {
        // The inner scope closes the editor before the last lookup.
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        EXPECT_EQ (juce::Font ("Numb", 12.0f, juce::Font::plain).getTypefacePtr()->getName(), "Chelsea Market");
    }

    // Faces found under the editor's look are dropped with it.
    EXPECT_NE (juce::Font ("Numb", 12.0f, juce::Font::plain).getTypefacePtr()->getName(), "Chelsea Market");
}
} // namespace
