#pragma once

#include <array>
#include <atomic>

// Meter levels 0..1 of the four modulation units. The modulation handler writes them on
// the audio thread every 40 ms; the modulation panel's timer reads them on the message
// thread.
class ModSigState
{
public:
    static constexpr int numUnits = 4;

    ModSigState();

    // Unit 0..3; other indices read 0 and write nothing.
    float getLevel (int unit) const noexcept;
    void setLevel (int unit, float level) noexcept;

private:
    std::array<std::atomic<float>, (size_t) numUnits> levels;
};
