#pragma once

#include "gui/base/QmDrawnText.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The base look-and-feel. The editor makes its one shared instance the process-wide default
// (QmDefaultLookAndFeelHolder), and every style of the editor derives from it.
//
// Writing a style (gui/styles/, one class per file pair):
//   class QmCLAF_Foo : public QmCLAF_Base { ... drawButtonBackground (...) override; ... };
//   - override framework drawing operations only; declare no virtual operation of your own;
//   - read the drawing options that panels set as component properties with QmStyleProps
//     (colour, number, integer, text, presence, each with the style's default), and the two
//     state habits with QmStyleHabits (inactive = disabled or named "----"; hover only while
//     enabled);
//   - draw captions with drawText(), and build fonts from a typeface name and a height:
//     juce::Font ("Medium", h, juce::Font::bold). The name selects the embedded face
//     (QmEmbeddedTypefaces); the style flag is ignored.
//   - scratch members are written before they are read within one paint; nothing carries
//     over to the next control, so one instance draws any number of controls.
//
// Holding a style: a panel keeps a juce::SharedResourcePointer<QmCLAF_Foo> member declared
// BEFORE the children that use it, so the children let go first; the last holder's release
// destroys the style while nothing points at it, and a later holder builds a fresh one:
//   juce::SharedResourcePointer<QmCLAF_Foo> fooStyle;   // first
//   juce::TextButton button;                              // then the children
//   ... button.setLookAndFeel (fooStyle);
//
// Tests: text resolves its face through the DEFAULT look-and-feel and the framework caches
// faces by name, so a test that draws text holds a QmDefaultLookAndFeelHolder first.
class QmCLAF_Base : public juce::LookAndFeel_V4,
                    public QmDrawnText
{
public:
    QmCLAF_Base();
    ~QmCLAF_Base() override;

    // Composed, as every text of the editor is before it is laid out (QmTextShaper::composed).
    juce::String drawnForm (const juce::String& text) const final;

    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                        bool isMouseOver, bool isMouseDown) override;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2,
                                          const juce::String& button3, juce::MessageBoxIconType iconType,
                                          int numButtons, juce::Component* associatedComponent) override;
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    int getAlertBoxWindowFlags() override;

    // The file chooser's rows: a name laid out in reading order (read right to left, or mixing
    // directions) too long for its column is cut at its logical end, with the ellipsis where it
    // was cut; every other row as the framework draws it.
    void drawFileBrowserRow (juce::Graphics&, int width, int height, const juce::File&, const juce::String& filename,
                             juce::Image* icon, const juce::String& fileSizeDescription,
                             const juce::String& fileTimeDescription, bool isDirectory, bool isItemSelected, int itemIndex,
                             juce::DirectoryContentsDisplayComponent&) override;
    // The pop-up menus' items (the preset menus' names among them): a name holding letters read
    // right to left too long for its row is cut at its logical end, as the chooser's rows cut
    // it, with the ellipsis where it was cut; every other item as the framework draws it (which
    // keeps the start of a name read left to right already).
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    // Every menu window the framework builds for the editor takes its look-and-feel, so here
    // each is handed to the menu presenter, which paints the area it leaves when it closes:
    // whatever showed the menu. Final: a style cannot leave it out.
    void preparePopupMenuWindow (juce::Component& menuWindow) final;
    int getAlertWindowButtonHeight() override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& positionOfTip,
                     const juce::Rectangle<float>& body) override;
    void drawLasso (juce::Graphics&, juce::Component& lassoComp) override;

    juce::Font getSliderPopupFont (juce::Slider&) override;
    int getSliderPopupPlacement (juce::Slider&) override;

    // The framework's title bar already draws what this system wants (the widget background,
    // the icon, the window's name centred in a plain font of 0.65 x the bar height), so only
    // the buttons and their placement are replaced.
    juce::Button* createDocumentWindowButton (int buttonType) override;
    void positionDocumentWindowButtons (juce::DocumentWindow&, int titleBarX, int titleBarY,
                                        int titleBarW, int titleBarH, juce::Button* minimiseButton,
                                        juce::Button* maximiseButton, juce::Button* closeButton,
                                        bool positionTitleBarButtonsOnLeft) override;

    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&, juce::Image& cachedImage) override;

    // Draws one line of text fitted into area: the named typeface, height = area height x
    // heightFactor; a text too wide is squeezed to half its width, then shortened.
    void drawText (juce::Graphics& g, const juce::String& text, const juce::String& typefaceName,
                   juce::Rectangle<float> area, float heightFactor, juce::Colour colour,
                   juce::Justification justification) const;

    // Side of an alert's icon: at most the alert's height + 20 and 130; with extra components
    // or more than two buttons also at most the text area's height + 50.
    static int alertIconSize (int alertHeight, int textAreaHeight, bool crowded);

    // Room an alert icon takes from the left of the text.
    static constexpr int alertIconSpace = 80;

    // The alert's property that keeps its message.
    static constexpr const char* alertMessageProperty = "qmAlertMessage";

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_Base)
};
