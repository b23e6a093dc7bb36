/*
 * Fills the fixed palette of ten greys and twelve accents in the constructor's initialiser list.
 */
#include "gui/base/QmPelorin2_ColorTheme2.h"

// The arrays are const, so this list is the one place that sets them; a colour's position is the
// index readers use.
QmPelorin2_ColorTheme2::QmPelorin2_ColorTheme2()
    : greys { juce::Colour (0xff32373e), juce::Colour (0xff51555b), juce::Colour (0xff54585e), juce::Colour (0xff6a6e73),
              juce::Colour (0xff1b1e22), juce::Colour (0xff32373e), juce::Colour (0xff25282d), juce::Colour (0xff61656a),
              juce::Colour (0xff292d33), juce::Colour (0xff86898d) },
      accents { juce::Colour (0xff0073a8), juce::Colour (0xff00885a), juce::Colour (0xff72640c), juce::Colour (0xffaf0082),
                juce::Colour (0xff00a1e9), juce::Colour (0xff00a968), juce::Colour (0xff7e7222), juce::Colour (0xffb20c87),
                juce::Colour (0xff00a1e9), juce::Colour (0xff00a968), juce::Colour (0xfffcc800), juce::Colour (0xffe4007f) }
{
}
