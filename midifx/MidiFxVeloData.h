#pragma once

#include "midifx/MidiFxEffectData.h"
#include "midifx/MidiFxModSlots.h"

#include <array>

// Settings of the velocity effect (type index 4): randomness and the target range, each
// modulatable, and the 1024-point velocity curve.
//
// The curve has two copies: the saved curve, which the plug-in state writes out, and the
// pending curve, which the engine takes over when curveChanged is set. Both are guarded
// by dataLock; the engine only try-locks and copies into storage it owns, so nothing is
// allocated on the audio thread.
class MidiFxVeloData : public MidiFxEffectData
{
public:
    static constexpr int curveSize = 1024;
    static constexpr int curveBytes = curveSize * 4;
    using Curve = std::array<float, curveSize>;

    MidiFxVeloData();

    void createParamMap() override;
    void updateModActiveStates (int group) override;
    void updateVtState() override;

    // The saved curve as "4096." followed by the framework's base-64 text of its 1024
    // little-endian floats. A point that is not finite is written as 0.
    void getTabelStateAsString (juce::String& text) const;

    // Not the audio thread (a state load may run on the host's thread; dataLock guards the
    // curve). Loads a text written by getTabelStateAsString. Anything else (empty,
    // another byte count, wrong length, characters outside the alphabet) changes nothing.
    // Decoded points that are not finite or negative become 0, points above 1 become 1.
    // Returns whether the curve was taken.
    bool setTableStateFromString (const juce::String& text);

    // Message thread: a newly drawn curve from the effect panel; points are repaired like
    // loaded ones. numPoints other than 1024 is refused.
    bool setNewCurve (const float* points, int numPoints);

    // Message thread: a copy of the saved curve.
    Curve getSavedCurve() const;

    // Audio thread: copies a waiting curve into dest and clears the flag. False, leaving
    // dest alone, when none waits or the writer holds the lock this moment.
    bool takePendingCurve (Curve& dest) noexcept;

    static Curve makeDefaultCurve() noexcept;

    // Message thread: true while the processor puts a loaded state's curve points into the
    // curve tree. The load has set the curve already, so an editor showing the tree takes
    // the points and hands no table of its own: the curve plays the same whether or not an
    // editor was open.
    bool loadingCurvePoints = false;

    std::atomic<float> randomness { 0.0f };
    MidiFxModSlots rndMod;
    std::atomic<float> upperBound { 1.0f };
    MidiFxModSlots upperMod;
    std::atomic<float> lowerBound { 0.0f };
    MidiFxModSlots lowerMod;

    // Set by writers under dataLock, cleared by the engine.
    std::atomic<bool> curveChanged { false };

protected:
    void setEffectParam (int position, float value) override;

private:
    void storeCurve (const Curve& curve);
    static float repairPoint (float v) noexcept;

    Curve pendingCurve;
    Curve savedCurve;
};
