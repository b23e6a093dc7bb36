/*
 * Replaces the framework's drawing of scrollbars, alerts, bubbles, call-out boxes and title-bar
 * buttons, and offers a helper that draws one line of text. Alerts work in two stages joined by a
 * component property: creation stores the message there, and painting reads it back to choose how
 * the text is drawn. File rows and menu items are still painted by the framework; the code here
 * first works out the room a name will get, shortens the name to it and passes the result on.
 * Those measurements repeat the framework's own layout and have to stay in step with it.
 */
#include "gui/styles/QmCLAF_Base.h"

#include "files/QmQuotedText.h"

#include "gui/base/QmMenuPresenter.h"
#include "gui/styles/LookAndFeel_V4_DocumentWindowButton.h"
#include "gui/styles/QmEmbeddedTypefaces.h"
#include "gui/styles/QmReadingOrderLines.h"
#include "gui/styles/QmTextShaper.h"
#include "gui/styles/QmTextInk.h"
#include "gui/styles/QmStyleProps.h"

namespace
{
constexpr juce::uint32 alertBackground = 0xff1d4443;
constexpr juce::uint32 bubbleFill = 0xffcccccc;
constexpr juce::uint32 bubbleOutline = 0xffdddddd;

// The 12.0f is only a starting height: withPointHeight replaces it, so the size depends on the
// argument alone.
juce::Font alertFont (float pointHeight)
{
    return juce::Font ("Medium", 12.0f, juce::Font::bold).withPointHeight (pointHeight);
}

// Builds shape and character as one path, which the caller fills in a single colour. Types other
// than warning and info keep the question mark.
void addAlertIcon (juce::Path& icon, juce::MessageBoxIconType type, juce::Rectangle<int> area)
{
    juce::juce_wchar character = '?';
    const auto r = area.toFloat();

    if (type == juce::MessageBoxIconType::WarningIcon)
    {
        character = '!';
        icon.addTriangle (r.getCentreX(), r.getY(), r.getRight(), r.getBottom(), r.getX(), r.getBottom());
        // Rounded before the character is added, because the call rounds the corners of the whole
        // path and would soften the character too.
        icon = icon.createPathWithRoundedCorners (5.0f);
    }
    else
    {
        if (type == juce::MessageBoxIconType::InfoIcon)
            character = 'i';

        icon.addEllipse (r);
    }

    // The character is cut out of the shape: even-odd filling.
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (juce::Font (r.getHeight() * 0.9f, juce::Font::bold), juce::String::charToString (character),
                          r.getX(), r.getY(), r.getWidth(), r.getHeight(), juce::Justification::centred, 1);
    glyphs.createPath (icon);
    icon.setUsingNonZeroWinding (false);
}

// The alphas run from 0x40 to 0x60, about a quarter to three eighths, so the alert's background
// shows through the icon. NoIcon is listed for completeness of the switch; drawAlertBox does not
// ask for a colour then.
juce::Colour alertIconColour (juce::MessageBoxIconType type)
{
    switch (type)
    {
        case juce::MessageBoxIconType::WarningIcon: return juce::Colour (0x55ff5555u);
        case juce::MessageBoxIconType::InfoIcon:    return juce::Colour (0x605555ffu);
        case juce::MessageBoxIconType::QuestionIcon:
        case juce::MessageBoxIconType::NoIcon:      break;
    }

    return juce::Colour (0x40b69900u);
}
} // namespace

QmCLAF_Base::QmCLAF_Base() = default;

juce::String QmCLAF_Base::drawnForm (const juce::String& text) const
{
    return QmTextShaper::composed (text);
}
QmCLAF_Base::~QmCLAF_Base() = default;

void QmCLAF_Base::drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                 bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                                 bool isMouseOver, bool isMouseDown)
{
    g.fillAll (bar.findColour (juce::ScrollBar::backgroundColourId));

    auto thumb = isScrollbarVertical ? juce::Rectangle<int> (x, thumbStartPosition, width, thumbSize)
                                     : juce::Rectangle<int> (thumbStartPosition, y, thumbSize, height);
    auto colour = bar.findColour (juce::ScrollBar::thumbColourId);

    // At rest the thumb is a slim inset bar; hovered it brightens, held it fills its track.
    if (isMouseOver)
        colour = colour.brighter (0.25f);
    else if (! isMouseDown)
        thumb = thumb.reduced (2);

    // The inset takes two pixels from each side, so a resting thumb four pixels or less in either
    // direction ends up empty and is not drawn.
    if (thumb.isEmpty())
        return;

    g.setColour (colour);
    g.fillRoundedRectangle (thumb.toFloat(), 2.0f);
}

juce::Typeface::Ptr QmCLAF_Base::getTypefaceForFont (const juce::Font& font)
{
    // Only the name takes part in the lookup, so the bold flag and the height do not change which
    // face is returned.
    return QmEmbeddedTypefaces::forName (font.getTypefaceName());
}

namespace
{
// The framework's own questions quote a file after a colon ("There's already a file called:
// /home/..."): the path stands in them folder by folder as isolates, as in the plug-in's own
// messages, so no folder's letters reach the question's words.
juce::String withQuotedPaths (const juce::String& message)
{
    auto lines = juce::StringArray::fromLines (message);

    // The first ": /" in a line decides, and everything from its slash to the end of the line is
    // taken as the path. In "called: /home/a" the colon is at index 6, so the first 8 characters
    // stay as they are and the path starts at index 8.
    for (auto& line : lines)
        if (const auto colon = line.indexOf (": /"); colon >= 0)
            line = line.substring (0, colon + 2) + QmQuotedText::path (line.substring (colon + 2));

    // The split drops the line endings, so a message that came with CR LF leaves with plain
    // newlines.
    return lines.joinIntoString ("\n");
}
} // namespace

juce::AlertWindow* QmCLAF_Base::createAlertWindow (const juce::String& title, const juce::String& messageAsGiven,
                                                   const juce::String& button1, const juce::String& button2,
                                                   const juce::String& button3, juce::MessageBoxIconType iconType,
                                                   int numButtons, juce::Component* associatedComponent)
{
    // The window and the stored property both get this rewritten text, so what drawAlertBox tests
    // for shaping is what the window was given.
    const auto message = withQuotedPaths (messageAsGiven);

    // The framework's classic version gives the buttons, results and keys wanted here.
    auto* alert = LookAndFeel_V2::createAlertWindow (title, message, button1, button2, button3,
                                                     iconType, numButtons, associatedComponent);

    // Kept for the drawing: the framework keeps no way to read the message back.
    alert->getProperties().set (alertMessageProperty, message);

    // The buttons show their captions on the alert's own background. A button does not
    // inherit these colours from its window, so each button gets them too.
    alert->setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    alert->setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);

    // This has to follow the framework's call, which adds the buttons. A button added to the
    // window later does not get these colours, and children of other kinds are passed over.
    for (auto* child : alert->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
        {
            button->setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
            button->setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
        }

    return alert;
}

// An alert 150 high with a text area of 40 gives min (170, 130) = 130, and when crowded min (130,
// 90) = 90. The limit of 130 takes effect from an alert height of 110.
int QmCLAF_Base::alertIconSize (int alertHeight, int textAreaHeight, bool crowded)
{
    auto size = juce::jmin (alertHeight + 20, 130);

    if (crowded)
        size = juce::jmin (size, textAreaHeight + 50);

    return size;
}

void QmCLAF_Base::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                juce::TextLayout& textLayout)
{
    const auto bounds = alert.getLocalBounds();
    const auto midY = (float) (bounds.getY() + bounds.getHeight() / 2);
    const juce::Colour background (alertBackground);

    // Both ends share one y, so the gradient runs purely from left to right. It ends at 1.2 times
    // the width, so the right edge gets only about five sixths of the way to the brighter colour.
    g.setGradientFill (juce::ColourGradient (background, (float) bounds.getX(), midY,
                                             background.brighter (0.1f), (float) (int) ((float) bounds.getWidth() * 1.2f), midY,
                                             false));
    g.fillRect (bounds);

    // Stays zero for an alert without an icon, whose text then keeps the full width of its area.
    auto iconSpace = 0;

    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon)
    {
        const auto crowded = alert.containsAnyExtraComponents() || alert.getNumButtons() > 2;
        const auto size = alertIconSize (alert.getHeight(), textArea.getHeight(), crowded);

        juce::Path icon;
        // The icon starts a tenth of its size outside the top left corner and is clipped there: at
        // 130 it runs from -13 to 117. It is painted before the text, which therefore lies on top
        // wherever the two meet.
        addAlertIcon (icon, alert.getAlertType(), { -size / 10, -size / 10, size, size });
        g.setColour (alertIconColour (alert.getAlertType()));
        g.fillPath (icon);

        iconSpace = alertIconSpace;
    }

    // The layout carries its own text colour; a layer gives it the softer alpha. A text that
    // quotes a name read right to left or shaped (as composed: a name typed with its accents
    // apart draws as typed whole) is drawn line by line in reading order.
    const auto text = alert.getName() + (alert.getProperties()[alertMessageProperty].toString().isNotEmpty()
                                             ? "\n\n" + alert.getProperties()[alertMessageProperty].toString()
                                             : juce::String());
    const auto area = textArea.withTrimmedLeft (iconSpace).toFloat();

    g.beginTransparencyLayer (0.8f);
    if (QmTextShaper::needsShaping (QmTextShaper::composed (text)))
        QmReadingOrderLines::draw (g, textLayout, text,
                                   alert.getAlertType() == juce::MessageBoxIconType::NoIcon ? juce::Justification::centredTop
                                                                                           : juce::Justification::topLeft,
                                   area);
    else
        textLayout.draw (g, area);
    // Closes the layer for both ways of drawing. Only here does the text reach the alert, at 0.8
    // of its strength, so neither branch may return early.
    g.endTransparencyLayer();
}

void QmCLAF_Base::drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File& file,
                                      const juce::String& filename, juce::Image* icon, const juce::String& fileSizeDescription,
                                      const juce::String& fileTimeDescription, bool isDirectory, bool isItemSelected,
                                      int itemIndex, juce::DirectoryContentsDisplayComponent& list)
{
    // The framework's row cuts a name too long for its column at the right, which for a name
    // read right to left is its start: such a name comes to it cut at its logical end. Its
    // column and font, as the framework's row lays them out.
    constexpr int iconColumn = 32;
    // A file row 500 wide ends its name at 350, as size and time take the rest, which leaves 318
    // after the icon column. At 450 or less, and for folders, the name runs to the row's end.
    const auto nameEnd = width > 450 && ! isDirectory ? juce::roundToInt ((float) width * 0.7f) : width;
    // If the column or the font height stopped matching the framework's, its row could cut the
    // name a second time at the right, or the name would be shortened too early.
    const auto shown = QmTextInk::cutAtLogicalEnd (juce::Font ((float) height * 0.7f), filename, (float) (nameEnd - iconColumn), 0.0f);

    LookAndFeel_V4::drawFileBrowserRow (g, width, height, file, shown, icon, fileSizeDescription, fileTimeDescription,
                                        isDirectory, isItemSelected, itemIndex, list);
}

namespace
{
// Whether a letter of the text is one written right to left: only in a line holding one does the
// framework's cut at the right drop letters from the start of the name.
bool holdsRightToLeft (const juce::String& text)
{
    // A cheap way out for ordinary text. Text that needs shaping but holds no right-to-left letter
    // goes through the whole loop and still gives false.
    if (! QmTextShaper::needsShaping (text))
        return false;

    for (auto t = text.getCharPointer(); ! t.isEmpty();)
        if (QmTextShaper::readsRightToLeft (juce::String::charToString (t.getAndAdvance())))
            return true;

    return false;
}
} // namespace

void QmCLAF_Base::preparePopupMenuWindow (juce::Component& menuWindow)
{
    // Adds to the framework's preparation instead of replacing it.
    juce::LookAndFeel_V4::preparePopupMenuWindow (menuWindow);
    QmMenuPresenter::paintWhereItCloses (menuWindow);
}

void QmCLAF_Base::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                     bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                     const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour)
{
    auto shown = text;

    if (! isSeparator && holdsRightToLeft (text))
    {
        // The name's room and font, as the framework's item lays them out.
        auto room = area.reduced (1);
        // For an item 200 by 26 the room is first 198 by 24, then 188 wide after 5 from each side.
        // The font limit is 24 / 1.3 = 18.46, so 18 more go at the left and 3 at the right,
        // leaving 167 without icon or submenu.
        room.reduce (juce::jmin (5, area.getWidth() / 20), 0);

        auto font = getPopupMenuFont();
        const auto maxFontHeight = (float) room.getHeight() / 1.3f;
        // Only ever lowers the font: a tall item keeps the menu font's own height.
        if (font.getHeight() > maxFontHeight)
            font.setHeight (maxFontHeight);

        room.removeFromLeft (juce::roundToInt (maxFontHeight));
        if (icon != nullptr)
            room.removeFromLeft (juce::roundToInt (maxFontHeight * 0.5f));
        // The arrow's width comes from the menu font at its full height, not from the copy lowered
        // above, and is truncated where the other widths are rounded. Both follow the framework's
        // item.
        if (hasSubMenu)
            room.removeFromRight ((int) (0.6f * getPopupMenuFont().getAscent()));
        room.removeFromRight (3);

        shown = QmTextInk::cutAtLogicalEnd (font, text, (float) room.getWidth(), 0.0f);
    }

    LookAndFeel_V4::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, shown, shortcutKeyText,
                                       icon, textColour);
}

int QmCLAF_Base::getAlertBoxWindowFlags()
{
    return juce::ComponentPeer::windowAppearsOnTaskbar | juce::ComponentPeer::windowHasDropShadow;
}

// The three alert fonts below are fractions of this height: 28 gives 16.24, 15.96 and 11.2 points.
// A style that overrides it changes the alert's text size along with the buttons.
int QmCLAF_Base::getAlertWindowButtonHeight()
{
    return 28;
}

juce::Font QmCLAF_Base::getAlertWindowTitleFont()
{
    return alertFont (0.58f * (float) getAlertWindowButtonHeight());
}

juce::Font QmCLAF_Base::getAlertWindowMessageFont()
{
    return alertFont (0.57f * (float) getAlertWindowButtonHeight());
}

juce::Font QmCLAF_Base::getAlertWindowFont()
{
    return alertFont (0.4f * (float) getAlertWindowButtonHeight());
}

void QmCLAF_Base::drawBubble (juce::Graphics& g, juce::BubbleComponent&, const juce::Point<float>& tip,
                              const juce::Rectangle<float>& body)
{
    // The arrow's base is at most a fifth of the body's shorter side, so a small bubble keeps room
    // for its corners: a body of 100 by 30 gets min (15, 20, 6) = 6.
    const auto arrowBase = juce::jmin (15.0f, body.getWidth() * 0.2f, body.getHeight() * 0.2f);

    juce::Path bubble;
    // The limiting area is the body stretched to take in a one-pixel square at the tip, so it
    // holds the arrow on whichever side the tip lies. The half-pixel inset keeps the outline's
    // stroke within the body's edge.
    bubble.addBubble (body.reduced (0.5f), body.getUnion ({ tip.x, tip.y, 1.0f, 1.0f }), tip, 2.0f, arrowBase);

    g.setColour (juce::Colour (bubbleFill));
    g.fillPath (bubble);
    g.setColour (juce::Colour (bubbleOutline));
    g.strokePath (bubble, juce::PathStrokeType (1.0f));
}

void QmCLAF_Base::drawLasso (juce::Graphics& g, juce::Component& lassoComp)
{
    g.fillAll (juce::Colours::yellowgreen);
    g.setColour (lassoComp.findColour (0x1000441 /* LassoComponent's outline colour */));
    g.drawRect (lassoComp.getLocalBounds(), 1);
}

juce::Font QmCLAF_Base::getSliderPopupFont (juce::Slider& slider)
{
    // The property is a fraction of the slider's height, and the result is rounded to whole
    // pixels: a slider 60 high without the property gets 17.4, so 17.
    const auto factor = QmStyleProps (slider).number ("fontsize", 0.29f);
    return juce::Font ("SemiBold", (float) slider.proportionOfHeight (factor), juce::Font::bold);
}

int QmCLAF_Base::getSliderPopupPlacement (juce::Slider&)
{
    return juce::BubbleComponent::above;
}

// The caller owns the button returned. A type other than close, minimise and maximise gives null.
juce::Button* QmCLAF_Base::createDocumentWindowButton (int buttonType)
{
    // A fraction of the unit square in which the simple marks are drawn, not a width in pixels.
    constexpr auto thickness = 0.15f;
    juce::Path shape;

    if (buttonType == juce::DocumentWindow::closeButton)
    {
        shape.addLineSegment ({ 0.0f, 0.0f, 1.0f, 1.0f }, thickness);
        shape.addLineSegment ({ 1.0f, 0.0f, 0.0f, 1.0f }, thickness);
        return new LookAndFeel_V4_DocumentWindowButton ("close", juce::Colour (0xffd83473), shape, shape);
    }

    if (buttonType == juce::DocumentWindow::minimiseButton)
    {
        shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, thickness);
        return new LookAndFeel_V4_DocumentWindowButton ("minimise", juce::Colour (0xffaa8811), shape, shape);
    }

    if (buttonType == juce::DocumentWindow::maximiseButton)
    {
        shape.addLineSegment ({ 0.5f, 0.0f, 0.5f, 1.0f }, thickness);
        shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, thickness);

        // This second shape is drawn on a scale of about 100 instead of 1, hence the pen width of
        // 30.
        juce::Path fullScreen;
        fullScreen.startNewSubPath (45.0f, 100.0f);
        fullScreen.lineTo (0.0f, 100.0f);
        fullScreen.lineTo (0.0f, 0.0f);
        fullScreen.lineTo (100.0f, 0.0f);
        fullScreen.lineTo (100.0f, 45.0f);
        fullScreen.addRectangle (45.0f, 45.0f, 100.0f, 100.0f);
        // Turns the path into its own stroked outline; the framework allows source and destination
        // to be the same path.
        juce::PathStrokeType (30.0f).createStrokedPath (fullScreen, fullScreen);

        return new LookAndFeel_V4_DocumentWindowButton ("maximise", juce::Colour (0xff0a830a), shape, fullScreen);
    }

    return nullptr;
}

void QmCLAF_Base::positionDocumentWindowButtons (juce::DocumentWindow&, int titleBarX, int titleBarY,
                                                 int titleBarW, int titleBarH, juce::Button* minimiseButton,
                                                 juce::Button* maximiseButton, juce::Button* closeButton,
                                                 bool positionTitleBarButtonsOnLeft)
{
    // A title bar that starts lower gets shorter buttons, so they still end at titleBarH: y = 4
    // with a height of 26 gives 22, and a width of 26. A negative y does not make them taller than
    // the bar.
    const auto buttonH = juce::jmin (titleBarH - titleBarY, titleBarH);
    const auto buttonW = (int) ((double) buttonH * 1.2);

    // Close sits at the outer end, then maximise, then minimise.
    auto step = positionTitleBarButtonsOnLeft ? buttonW : -buttonW;
    // On the right, a bar 400 wide from x = 0 with buttons 31 wide puts the first at 369, the next
    // at 338 and the last at 307.
    auto x = positionTitleBarButtonsOnLeft ? titleBarX : titleBarX + titleBarW - buttonW;

    for (auto* button : { closeButton, maximiseButton, minimiseButton })
    {
        // A button that the window does not have is null. It is skipped before x moves, so the
        // next one closes the gap.
        if (button == nullptr)
            continue;

        button->setBounds (x, titleBarY, buttonW, buttonH);
        x += step;
    }
}

void QmCLAF_Base::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                            juce::Image& cachedImage)
{
    // The shadow is rendered once and then reused from the image the box keeps. Nothing here
    // checks its size, so it stays as it is until the box clears the image.
    if (cachedImage.isNull())
    {
        // The last argument clears the image to transparent, so that it holds nothing but the
        // shadow.
        cachedImage = juce::Image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
        juce::Graphics shadowGraphics (cachedImage);
        juce::DropShadow (juce::Colours::black, 8, { 0, 2 }).drawForPath (shadowGraphics, path);
    }

    // Drawing an image uses the context's current opacity, so it is set to full first. The body is
    // filled on every paint rather than cached, so a changed colour shows without a new shadow.
    g.setOpacity (1.0f);
    g.drawImageAt (cachedImage, 0, 0);
    g.setColour (box.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (path);
    g.setColour (box.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (path, juce::PathStrokeType (2.5f));
}

void QmCLAF_Base::drawText (juce::Graphics& g, const juce::String& text, const juce::String& typefaceName,
                            juce::Rectangle<float> area, float heightFactor, juce::Colour colour,
                            juce::Justification justification) const
{
    // The font's height is taken from the area, so an area without height has to leave before the
    // font is made.
    if (text.isEmpty() || area.getHeight() <= 0.0f || area.getWidth() <= 0.0f)
        return;

    // An area 20 high with a factor of 0.7 gives a font height of 14. The final 0.5f is the
    // narrowest squeeze allowed before the text is shortened.
    const auto glyphs = QmTextInk::nameLine (g, juce::Font (typefaceName, area.getHeight() * heightFactor, juce::Font::bold), text,
                                             area, justification, 0.5f);
    g.setColour (colour);
    glyphs.draw (g);
}
