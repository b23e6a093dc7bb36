/*
 * Builds, for each catalogue entry, the descriptor and the framework attributes that a parameter
 * is created with. An identifier is matched against two pattern lists, one giving label texts and
 * one giving the semitone unit. The constructor first fills all descriptors, then makes the
 * attributes, whose text functions hold pointers to those descriptors. Because of these pointers,
 * the descriptor vector must not be resized once the second pass has begun.
 */
#include "params/QmParamDescriptorTable.h"

#include "params/QmParamLabels.h"

#include <cctype>

namespace
{
using L = QmParamLabels;

// Identifier patterns: '#' stands for one or more digits, '*' for any text.
struct LabelledFamily
{
    const char* pattern;
    // A function rather than a list, so the texts are built when the table first asks for them.
    const juce::StringArray& (*labels)();
    const juce::StringArray& (*otherLabels)() = nullptr;
};

// The first matching pattern wins, and a pattern has to cover the whole identifier: "seq_dir" does
// not match "seq_dir_modsrc1", which falls to "*_modsrc#".
const LabelledFamily labelledFamilies[] {
    { "seq_mode",                L::seqModes },
    { "seq_clock",               L::clockDivisions },
    { "seq_clktype",             L::clockTypes },
    { "seq_midich",              L::midiChannels },
    { "seq_dir",                 L::seqDirections },
    { "darkseq_dir#",            L::darkDirections },
    { "darkseq_oct#",            L::darkOctaves },
    { "darkseq_knobrng",         L::knobRanges },
    { "seqctrl_*_globalstep",    L::globalStep },
    { "darkseq_buttona#",        L::darkStepTriggers },
    { "darkseq_buttonb#",        L::darkStepFlows },
    { "m5816_scount#",           L::subStepCounts },
    { "step16_stepact#",         L::stepActions, L::stepActionsRepeated },
    { "mod_unit#_type",          L::unitTypes },
    { "mod#_lfo_wave",           L::lfoWaves },
    { "mod#_slfo_wave",          L::stepWaves },
    { "mod#_slfo_w#",            L::stepWaves },
    { "mod#_slfo_spd",           L::stepLfoSpeeds },
    { "mod#_slfo_m1_r#",         L::stepLfoStepRates },
    { "mod#_mpenv_srate",        L::envelopeSyncRates },
    { "mod#_sah_srcwave",        L::sampleHoldWaves },
    { "*_modsrc#",               L::modSources },
    { "miditrig_mode",           L::trigModes },
    { "miditrig_glblcl",         L::globalLocal },
    { "fx_scale_root",           L::pitchClasses },
    { "fx_scale2_root",          L::pitchClasses },
    { "fx_ccctrl_page",          L::ccPages },
};

// Whole-step shifts in semitones, which the editor shows with their unit.
const char* const semitoneFamilies[] {
    "seq_pshift", "euclid_trk#_pshift", "fx_harm_pshift#", "fx_necho_pitch", "fx_tp",
};

// Walks pattern and identifier together. "mod#_slfo_m1_r#" against "mod3_slfo_m1_r12": the first
// '#' takes 3, the text up to "_r" matches letter by letter, the last '#' takes 12, and both end
// together.
bool matches (const char* pattern, const char* id)
{
    for (;; ++pattern)
    {
        switch (*pattern)
        {
            case 0:
                return *id == 0;

            case '#':
                if (! std::isdigit ((unsigned char) *id))
                    return false;

                // Takes the whole run of digits and gives none back, so a '#' followed by a
                // literal digit in a pattern could not match.
                while (std::isdigit ((unsigned char) *id))
                    ++id;

                break;

            case '*':
                // Tries the rest of the pattern at every position from here on, the end of the
                // identifier included, so '*' may also stand for nothing.
                for (;; ++id)
                {
                    if (matches (pattern + 1, id))
                        return true;

                    if (*id == 0)
                        return false;
                }

            default:
                // An identifier that ends early fails here too, since its terminating 0 differs
                // from the pattern's character.
                if (*id != *pattern)
                    return false;

                ++id;
                break;
        }
    }
}

const LabelledFamily* familyOf (const juce::String& id)
{
    const auto* text = id.toRawUTF8();

    for (const auto& family : labelledFamilies)
        if (matches (family.pattern, text))
            return &family;

    return nullptr;
}

const char* unitForId (const juce::String& id)
{
    const auto* text = id.toRawUTF8();

    for (const auto* pattern : semitoneFamilies)
        if (matches (pattern, text))
            return QmParamLabels::semitoneUnit;

    return "";
}
} // namespace

const QmParamDescriptorTable& QmParamDescriptorTable::forCatalogue (const QmMidiFX_ParamProfile& catalogue)
{
    // Built from the catalogue of the first call; later calls get the same table and their
    // argument is not looked at.
    static const QmParamDescriptorTable table (catalogue);
    return table;
}

QmParamDescriptorTable::QmParamDescriptorTable (const QmMidiFX_ParamProfile& catalogue)
{
    entries.resize ((size_t) catalogue.paramIDs.size());

    for (int i = 0; i < catalogue.paramIDs.size(); ++i)
    {
        const auto& range = catalogue.ranges.getReference (i);
        const auto& id = catalogue.paramIDs.getReference (i);
        auto& d = entries[(size_t) i];

        d.start = range.start;
        d.end = range.end;
        d.interval = range.interval;
        d.defaultValue = catalogue.defaults.getReference (i);

        // Labels and units name whole values only.
        if (d.isDiscrete())
        {
            if (const auto* family = familyOf (id))
            {
                d.labels = &family->labels();
                d.otherLabels = family->otherLabels != nullptr ? &family->otherLabels() : nullptr;
            }

            d.unit = unitForId (id);
        }
    }

    // The text functions keep pointers into entries, complete from here on.
    attributes.reserve (entries.size());

    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto* d = &entries[i];

        attributes.push_back (juce::AudioProcessorValueTreeStateParameterAttributes()
            .withDiscrete (d->isDiscrete())
            .withBoolean (d->isBoolean())
            .withAutomatable (! catalogue.nonAutomatable.contains ((int) i))
            .withStringFromValueFunction ([d] (float value, int maximumLength)
                                          {
                                              // A maximum length of 0 or less means no limit;
                                              // otherwise the text is cut, not rounded or
                                              // abbreviated.
                                              auto t = d->text (value);
                                              return maximumLength > 0 ? t.substring (0, maximumLength) : t;
                                          })
            .withValueFromStringFunction ([d] (const juce::String& text) { return d->valueOf (text); }));
    }
}
