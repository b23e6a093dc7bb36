/*
 * Checks the theme's colour tables against literal values. Each role pairs a name with a pointer
 * to a colour table of the theme, so a loop over Theme::roles() reaches every listed table and
 * indexes it by mode. The first two tests cover the tables that vary by mode, and the last covers
 * the fixed colours and the second theme.
 */
#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/base/QmPelorin2_ColorTheme2.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using Theme = QmPelorin2_ColorTheme;

TEST (QmPelorin2_ColorTheme, modesGiveTheirPaletteAndStrayIndicesReadTheDefaultMode)
{
    const juce::SharedResourcePointer<Theme> theme;

    EXPECT_EQ (theme->base[1], juce::Colour (0xff464b58));
    EXPECT_EQ (theme->menuButton[1], juce::Colour (0xff353943));
    EXPECT_EQ (theme->base[4], juce::Colour (0xff1b1b1d));
    EXPECT_EQ (theme->base[11], juce::Colour (0xffce9e64));

    // 12 lies just past "Brown" at 11 and -1 just below the first mode. The int minimum has no
    // positive counterpart, so negating it would overflow.
    for (auto stray : { 12, -1, 1000, std::numeric_limits<int>::min() })
    {
        EXPECT_EQ (Theme::validMode (stray), 1);
        for (const auto& role : Theme::roles())
            EXPECT_EQ ((theme.get().*role.colours)[stray], (theme.get().*role.colours)[1]) << role.name;
    }

    EXPECT_EQ (Theme::modeNames[1], juce::String ("Default"));
    EXPECT_EQ (Theme::modeNames[11], juce::String ("Brown"));
}

TEST (QmPelorin2_ColorTheme, darkModesDifferOnlyInTheirAccentsAndEveryEntryIsOpaque)
{
    const Theme theme;
    const std::set<juce::String> accents { "accentAcid", "accentDark", "accentM5816", "accentStep16", "fxAccent" };

    std::set<juce::String> names;
    for (const auto& role : Theme::roles())
    {
        names.insert (role.name);
        const auto& colours = theme.*role.colours;

        for (int mode = 0; mode < Theme::numModes; ++mode)
            EXPECT_TRUE (colours[mode].isOpaque()) << role.name << " " << mode;

        for (int dark : { 8, 9, 10 })
        {
            // Both branches assert, so the accent set must be exact: a listed accent that equals
            // mode 5 fails, and so does an unlisted role that differs from it.
            if (accents.count (role.name) > 0)
                EXPECT_NE (colours[dark], colours[5]) << role.name << " " << dark;
            else
                EXPECT_EQ (colours[dark], colours[5]) << role.name << " " << dark;
        }
    }
    // The set drops repeated names, so two roles sharing one name would lower this count.
    EXPECT_EQ (names.size(), 42u);

    // Listed in the order of the modes looped over below, so mode 8 is compared with 0xff5d1c22.
    const juce::uint32 fxAccents[] = { 0xff41391e, 0xff5d1c22, 0xff1b455c, 0xff265040 };
    int i = 0;
    for (int mode : { 5, 8, 9, 10 })
        EXPECT_EQ (theme.fxAccent[mode].getARGB(), fxAccents[i++]);
}

TEST (QmPelorin2_ColorTheme, fixedColoursRepeatAsTheyShould)
{
    const Theme theme;

    for (int macro = 0; macro < theme.macroColour.size(); ++macro)
        EXPECT_EQ (theme.macroColour[macro], juce::Colour (0xffe74236));

    // Units 4 to 7 reuse the colours of units 0 to 3, so unit 5 matches unit 1.
    for (int unit = 0; unit < 4; ++unit)
        EXPECT_EQ (theme.modUnitColour[unit + 4], theme.modUnitColour[unit]);

    EXPECT_EQ (theme.messageBg, juce::Colour (0xff414b64));
    EXPECT_EQ (theme.modPanelBg, juce::Colour (0xff202020));
    EXPECT_EQ (theme.modTrackColourSet1[3], juce::Colour (0xffb20c87));
    EXPECT_EQ (theme.modTrackColourSet2[3], juce::Colour (0xffaf0082));

    const QmPelorin2_ColorTheme2 second;
    EXPECT_EQ (second.greys[0], juce::Colour (0xff32373e));
    EXPECT_EQ (second.accents[11], juce::Colour (0xffe4007f));
}
} // namespace
