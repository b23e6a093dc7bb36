/*
 * Replaces the pitch of live notes through a 12-entry table that is added to the octave and the
 * root. processMidiFx first takes over a waiting table, then reads root and root shift once and
 * sends the three lists through mapNote with the same values.
 */
#include "midifx/QmMidiFX_Scaler2Engine.h"

#include "midifx/MidiFxValue.h"

#include <numeric>

using namespace qm::midifx;

QmMidiFX_Scaler2Engine::QmMidiFX_Scaler2Engine (MidiFxScale2Data& d)
    : data (d)
{
    // The identity table leaves pitches alone while root shift is off; with it on, notes still
    // move up by the root.
    std::iota (activeTable.begin(), activeTable.end(), 0);
}

int QmMidiFX_Scaler2Engine::mapNote (int note, int root, bool rootShift, const std::array<int, 12>& table) noexcept
{
    int x = 0;

    if (rootShift)
    {
        x = 12 * (note / 12) + table[static_cast<size_t> (note % 12)] + root;
    }
    else
    {
        // Notes below the root count as the root itself, since a negative remainder would index
        // outside the table. Note 62 with root 5 has d = 57, so x = 5 + 48 + table[9].
        const int d = juce::jmax (0, note - root);
        x = root + 12 * (d / 12) + table[static_cast<size_t> (d % 12)];
    }

    // Only the low end deletes: a negative entry can push x below 0, while anything above 127
    // becomes 127.
    return x < 0 ? -1 : juce::jmin (x, 127);
}

void QmMidiFX_Scaler2Engine::processMidiFx (juce::MidiBuffer&, std::vector<SequencedNote>& notes,
                                            std::vector<AddedNote>& harmonyVoices, std::vector<int>&,
                                            std::vector<AddedNote>& echoes, std::vector<int>&,
                                            juce::dsp::AudioBlock<float>&, std::vector<HostNoteTrigger>&,
                                            double, int, int)
{
    if (! data.unitOn.load())
        return;

    data.takePendingTable (activeTable);

    const int root = clampTo (data.root.load(), 0, 11);
    const bool shift = data.rootShift.load();

    for (auto& n : notes)
        if (isLive (n))
            std::get<SeqNoteField::note> (n) = mapNote (std::get<SeqNoteField::note> (n), root, shift, activeTable);

    for (auto* list : { &harmonyVoices, &echoes })
        for (auto& n : *list)
            if (isLive (n))
                std::get<AddedNoteField::note> (n) = mapNote (std::get<AddedNoteField::note> (n), root, shift, activeTable);
}
