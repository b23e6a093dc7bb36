#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The twelve colour modes of the editor: for every colour role one colour per mode, plus the
// colours that are the same in every mode. One instance exists while anything holds it
// (juce::SharedResourcePointer<QmPelorin2_ColorTheme>); it never changes after construction.
// Panels read a role at their colour index: theme->base[colorIndex].
class QmPelorin2_ColorTheme
{
public:
    static constexpr int numModes = 12;
    static constexpr int defaultMode = 1;

    // The captions of the colour modes, by index.
    static constexpr std::array<const char*, numModes> modeNames {
        "Red", "Default", "Blue", "Grey", "Black", "Dark Yellow",
        "Green", "Purple", "Dark Red", "Dark Blue", "Dark Green", "Brown"
    };

    // An index outside 0..11 (a damaged or foreign setting) reads as the Default mode.
    static constexpr int validMode (int index) noexcept
    {
        return index >= 0 && index < numModes ? index : defaultMode;
    }

    // A fixed table of colours indexed by mode (or by unit or macro number); an index
    // outside the table reads entry 1, so no caller reads past it.
    template <size_t N>
    struct Colours
    {
        std::array<juce::uint32, N> argb;

        juce::Colour operator[] (int index) const noexcept
        {
            return juce::Colour (argb[index >= 0 && index < (int) N ? (size_t) index : 1]);
        }

        static constexpr int size() noexcept { return (int) N; }
    };

    using PerMode = Colours<numModes>;

    QmPelorin2_ColorTheme();

    // Every per-mode role with its name, in declaration order (for swatches and checks).
    struct Role
    {
        const char* name;
        const PerMode QmPelorin2_ColorTheme::* colours;
    };

    static constexpr int numRoles = 42;
    static const std::array<Role, numRoles>& roles();

    const PerMode base;
    const PerMode panelBg;
    const PerMode stepBg;
    const PerMode accentAcid;
    const PerMode accentDark;
    const PerMode accentM5816;
    const PerMode accentStep16;
    const PerMode highlight;
    const PerMode modeButton;
    const PerMode stepKnobThumb;
    const PerMode stepKnobTrack;
    const PerMode stepNumberText;
    const PerMode stepModOutline;
    const PerMode pitchKnobOutline;
    const PerMode stepButton;
    const PerMode stepButtonTextOn;
    const PerMode stepButtonText;
    const PerMode pitchLabelBg;
    const PerMode stepLabelText;
    const PerMode stepLedBase;
    const PerMode stepLedOff;
    const PerMode rndButtonText;
    const PerMode ctrlKnobTrack;
    const PerMode darkRowFill;
    const PerMode stepActIcon;
    const PerMode hexaCell;
    const PerMode hexaSliderText;
    const PerMode hexaNumberText;
    const PerMode hexaCellEdge;

    const juce::Colour modPanelBg;
    const PerMode modSlotRing;
    const Colours<12> modUnitColour;         // by unit number
    const Colours<4> modTrackColourSet1;     // units 1 to 4 in a slot's source display, set 0
    const Colours<4> modTrackColourSet2;     // the same, set 1
    const Colours<12> macroColour;           // by macro number
    const PerMode ctrlModOutline;
    const PerMode fxAccent;
    const PerMode fxPanelBg;
    const PerMode fxHeader;
    const PerMode fxStepButtonText;
    const PerMode fxStepButton;
    const PerMode fxNumberBoxBg;
    const PerMode fxSliderBg;
    const PerMode fxKnobThumb;
    const PerMode fxKnobTrack;
    const PerMode fxModOutline;

    const juce::Colour messageBg;
    const juce::Colour messageText;
    const PerMode menuButton;
    const juce::Colour scalePanelFill;

    // The ring colour of each Euclid track (0..3), per mode: euclidTrack[track][mode].
    const std::array<PerMode, 4> euclidTrack;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelorin2_ColorTheme)
};
