#pragma once

#include <string_view>

// The parameters and tooltips of the control knobs, shared by every control panel.
struct SeqCtrlKnobTable
{
    struct Entry
    {
        const char* id;
        const char* tooltip;
    };

    static constexpr Entry shuffle { "seq_shuffle", "Sets the shuffle amount +/-100%" };
    static constexpr Entry start { "seq_strt", "Sets the start step" };
    static constexpr Entry size { "seq_size", "Sets the step Size" };
    static constexpr Entry velo { "seq_velo", "Sets the base velocity value" };
    static constexpr Entry gate { "seq_gate", "Sets the gate factor" };
    static constexpr Entry acc { "seq_acc", "Sets the accent level" };
    // Its value knob takes no pointer events: the knob's own tooltip shows.
    static constexpr Entry reset { "seq_reset", "" };
    static constexpr Entry pShift { "seq_pshift", "Shift the pitch values" };

    static Entry forCaption (const char* caption)
    {
        const std::string_view c (caption);
        return c == "Shuffle" ? shuffle : c == "Start" ? start : c == "Size" ? size : c == "Velo" ? velo
             : c == "Gate" ? gate : c == "Acc" ? acc : c == "Reset" ? reset : pShift;
    }
};
