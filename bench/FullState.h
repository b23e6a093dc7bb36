#pragma once

#include "params/QmParamIndex.h"
#include "plugin/PluginProcessor.h"

#include <array>
#include <cmath>

namespace qmbench
{
// Every parameter away from its default in two snapshots of every mode, plus curve, scale
// map and envelope tables: the largest state the plug-in writes.
inline void fillFullState (Qmpelorin2AudioProcessor& p, int seed)
{
    for (const int snapshot : { 2, 7 })
    {
        p.setValueToValueTree (QmParamIndex::snapshot_snap, (float) snapshot);

        for (int i = 0; i < QmParamBase::numParams; ++i)
        {
            if (i == QmParamIndex::seq_mode || i == QmParamIndex::snapshot_snap)
                continue;

            const auto range = p.paramProfile.getValRange (i);
            const float fraction = (float) ((i * 37 + (snapshot + seed) * 101) % 97 + 1) / 99.0f;
            p.setValueToValueTree (i, range.snapToLegalValue (range.start + fraction * (range.end - range.start)));
        }
    }

    std::array<float, MidiFxVeloData::curveSize> curve {};
    for (size_t k = 0; k < curve.size(); ++k)
        curve[k] = std::fmod ((float) (k * (size_t) (seed + 3)) * 0.001f, 1.0f);
    p.veloData.setNewCurve (curve.data(), (int) curve.size());
    p.scaleTree.setProperty ("scale_map", "SCALE:0 0 2 2 4 5 5 7 7 9 9 11", nullptr);

    for (auto& mpe : p.mpeData)
        mpe.setEnvTable (curve.data(), (int) curve.size());

    p.undoManager.clearUndoHistory();
}

} // namespace qmbench
