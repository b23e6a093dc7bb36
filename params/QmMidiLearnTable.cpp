/*
 * Keeps a map from controller number to parameter identifier in which an empty string marks a free
 * controller. A learn takes two calls: armLearn stores the target and starts the time-out, then
 * assignMidiCcToParam moves that target to the controller it is given. Assigning, unlearning and
 * the timer callback each clear isLearning and stop the same timer, so whichever comes first ends
 * the learn. The list of learnable identifiers is filled at construction and is not consulted by
 * the learn calls.
 */
#include "params/QmMidiLearnTable.h"

QmMidiLearnTable::QmMidiLearnTable()
{
    prepare();
}

QmMidiLearnTable::~QmMidiLearnTable()
{
    learnTimer.stopTimer();
}

void QmMidiLearnTable::prepare()
{
    auto& ids = learnableParamIds;
    // Reserves room for the whole list so the adds below need not reallocate; numLearnableIds has
    // to follow any change to them. Nothing checks for duplicates, so a second call would list
    // every identifier twice.
    ids.ensureStorageAllocated (ids.size() + numLearnableIds);

    // Both ends are included and numbers are not padded: ("cscale_b", 1, 12) adds cscale_b1 to
    // cscale_b12.
    const auto addNumbered = [&ids] (const juce::String& family, int first, int last)
    {
        for (int n = first; n <= last; ++n)
            ids.add (family + juce::String (n));
    };

    // Step values, step by step.
    static const char* const stepRows[] = {
        "seqrow1_stp_ptch", "seqrow1_stp_oct", "seqrow1_stp_vel", "seqrow1_stp_gate",
        "seqrow1_stp_prob", "seqrow1_stp_tie", "seqrow1_stp_mute", "seqrow2_stp_val",
        "seqrow2_stp_onoff", "seqrow3_stp_val", "seqrow3_stp_onoff"
    };

    for (int step = 1; step <= 16; ++step)
        for (const char* row : stepRows)
            ids.add (juce::String (row) + juce::String (step));

    // Row settings of the three rows.
    for (const char* row : { "seqrow1", "seqrow2", "seqrow3" })
        for (const char* setting : { "_onoff", "_clkcurv", "_seqdir", "_seqspd", "_seqstrt", "_seqsize" })
            ids.add (juce::String (row) + setting);

    for (const char* id : { "seq1set_goct", "seq1set_transp", "seq1set_transp_prepost", "seq1set_kbrange",
                            "seq1set_swing", "seq2set_min", "seq2set_rng", "seq2set_tar_main",
                            "seq3set_min", "seq3set_rng", "seq3set_tar_main",
                            "scale_mode", "nscale_root", "nscale_rootshft", "nscale_scale" })
        ids.add (id);

    addNumbered ("cscale_b", 1, 12);

    // Modulation unit 1.
    const juce::String unit ("mod1");

    for (const char* s : { "_engine", "_smth", "_lfo_wave", "_lfo_rate", "_lfo_sync", "_lfo_phase" })
        ids.add (unit + s);

    addNumbered (unit + "_dlfo_stp", 1, 32);

    for (const char* s : { "_dlfo_size", "_dlfo_interp", "_dlfo_rate", "_dlfo_sync", "_dlfo_phase" })
        ids.add (unit + s);

    addNumbered (unit + "_plfo_wp", 1, 8);

    for (const char* s : { "_plfo_raterngonoff", "_plfo_raterngmin", "_plfo_raterngmax", "_plfo_phrngonoff",
                           "_plfo_phrngmin", "_plfo_phrngmax", "_plfo_rate", "_plfo_sync", "_plfo_phase",
                           "_slfo_wave", "_slfo_spd", "_slfo_start", "_slfo_size", "_slfo_swg",
                           "_slfo_stepratemode" })
        ids.add (unit + s);

    for (int step = 1; step <= 16; ++step)
        for (const char* s : { "_slfo_w", "_slfo_vl", "_slfo_lk", "_slfo_on", "_slfo_m1_r", "_slfo_m2_r" })
            ids.add (unit + s + juce::String (step));

    for (const char* s : { "_sah_srcwave", "_sah_srcrate", "_sah_srcsync", "_sah_srcph", "_sah_dstrate",
                           "_sah_dstsync", "_sah_dstsmth" })
        ids.add (unit + s);

    // Modulation matrix, slot by slot.
    for (int slot = 1; slot <= 8; ++slot)
        for (const char* s : { "_src", "_srcmin", "_srcmax", "_dstmain", "_dstseq", "_dstmidi", "_dstcc", "_dstdep" })
            ids.add ("modmtrx_u" + juce::String (slot) + s);
}

//==============================================================================
void QmMidiLearnTable::timerCallback()
{
    // JUCE timers repeat until stopped, so this makes the time-out fire once per arming.
    learnTimer.stopTimer();
    isLearning = false;
}

int QmMidiLearnTable::getCurAssignedCcNumb (juce::String paramId) const
{
    // Free entries hold empty strings, so an empty paramId matches the first free controller
    // instead of giving -1.
    for (int cc = 0; cc < numCcs; ++cc)
        if (ccParamMap[(size_t) cc] == paramId)
            return cc;

    return -1;
}

void QmMidiLearnTable::armLearn (const juce::String& paramId)
{
    learnTargetId = paramId;
    isLearning = true;
    // Arming again while a learn is running replaces the target and restarts the full time-out.
    learnTimer.startTimer (learnTimeoutMs);
}

void QmMidiLearnTable::assignMidiCcToParam (int cc)
{
    if (cc >= 0 && cc < numCcs)
    {
        // One identifier maps to one controller at most.
        if (const int previous = getCurAssignedCcNumb (learnTargetId); previous >= 0)
            ccParamMap[(size_t) previous] = {};

        // The old entry is emptied first, so relearning a parameter from controller 7 on
        // controller 20 leaves only entry 20. Whatever cc was mapped to before is overwritten.
        ccParamMap[(size_t) cc] = learnTargetId;
        learnTargetId = {};
    }

    isLearning = false;
    learnTimer.stopTimer();
}

void QmMidiLearnTable::midiUnLearn (juce::String paramId)
{
    if (const int cc = getCurAssignedCcNumb (paramId); cc >= 0)
        ccParamMap[(size_t) cc] = {};

    // Runs even when paramId had no controller, and also ends a learn armed for another parameter.
    isLearning = false;
    learnTimer.stopTimer();
}
