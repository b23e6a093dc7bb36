#pragma once

// What shapes the LFO page's wave picture, read from the page's controls.
struct LfoPathParams
{
    bool saturate = false;
    bool square = false;
    bool invert = false;
    float width = 1.0f;  // 0..1
    float phase = 0.0f;  // 0..1
    float offset = 0.5f; // 0..1, 0.5 = no offset
    int wave = 0;        // 0..7
};
