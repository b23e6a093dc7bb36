#include "seqmodes/HexaSeqData.h"

#include "core/dsp/QmSafeNumber.h"

#include <cmath>
#include <utility>

HexaSeqData::HexaSeqData()
    : QmUnitSeqData ("Hexa_Snapshot")
{
    init();
    buildTable (nullptr);
    buildDefaultTree();
}

void HexaSeqData::createParamMap()
{
    paramIds.clearQuick();
    buildTable (&paramIds);
}

void HexaSeqData::buildTable (juce::StringArray* ids)
{
    int position = 0;

    const auto add = [&] (const juce::String& id, int family, int item, int part)
    {
        if (ids != nullptr)
            ids->add (id);

        entries[(size_t) position++] = { (std::uint8_t) family, (std::uint8_t) item, (std::uint8_t) part };
    };

    // A family of numbered controls: the values, then the sources, then the depths, each
    // block member by member with slot 1 before slot 2.
    const auto addFamily = [&] (const char* stem, int family, int count, int numSlots)
    {
        for (int n = 1; n <= count; ++n)
            add (stem + juce::String (n), family, n - 1, 0);

        for (int n = 1; n <= count; ++n)
            for (int k = 1; k <= numSlots; ++k)
                add (stem + juce::String (n) + "_modsrc" + juce::String (k), family, n - 1, k);

        for (int n = 1; n <= count; ++n)
            for (int k = 1; k <= numSlots; ++k)
                add (stem + juce::String (n) + "_moddep" + juce::String (k), family, n - 1, 2 + k);
    };

    const auto addProbability = [&] (const char* id, int family)
    {
        const juce::String stem (id);
        add (stem, family, 0, 0);
        add (stem + "_modsrc1", family, 0, 1);
        add (stem + "_modsrc2", family, 0, 2);
        add (stem + "_moddep1", family, 0, 3);
        add (stem + "_moddep2", family, 0, 4);
    };

    addFamily ("hexa_pitch", pitchFamily, HexaDataUnit::numSteps, 2);
    addFamily ("hexa_stepact", stepActionFamily, HexaDataUnit::numStepActions, 1);
    addFamily ("hexa_centerstepact", centerActionFamily, HexaDataUnit::numCenterActions, 1);
    addFamily ("hexa_stepoct", octaveFamily, HexaDataUnit::numOctaves, 1);
    addProbability ("hexa_trigprob", trigFamily);
    addProbability ("hexa_slurprob", slurFamily);
    addProbability ("hexa_accprob", accFamily);

    jassert (position == numParams);
}

ModulatedControl* HexaSeqData::controlFor (const Entry& e, int snapshot) noexcept
{
    return const_cast<ModulatedControl*> (std::as_const (*this).controlFor (e, snapshot));
}

const ModulatedControl* HexaSeqData::controlFor (const Entry& e, int snapshot) const noexcept
{
    if (snapshot < 0 || snapshot >= numSnapshots)
        return nullptr;

    const auto& u = units[(size_t) snapshot];
    const int item = e.item;

    switch (e.family)
    {
        case pitchFamily:        return item < HexaDataUnit::numSteps ? &u.pitch[(size_t) item] : nullptr;
        case stepActionFamily:   return item < HexaDataUnit::numStepActions ? &u.stepAction[(size_t) item] : nullptr;
        case centerActionFamily: return item < HexaDataUnit::numCenterActions ? &u.centerAction[(size_t) item] : nullptr;
        case octaveFamily:       return item < HexaDataUnit::numOctaves ? &u.octave[(size_t) item] : nullptr;
        case trigFamily:         return &u.trigProb;
        case slurFamily:         return &u.slurProb;
        case accFamily:          return &u.accProb;
        default:                 return nullptr;
    }
}

void HexaSeqData::setParamValAt (int position, float value, int snapshot) noexcept
{
    if (position < 0 || position >= numParams || ! std::isfinite (value))
        return;

    const auto& e = entries[(size_t) position];
    auto* c = controlFor (e, snapshot);

    if (c == nullptr)
        return;

    if (e.part == 0)
    {
        c->value.store (value);
        return;
    }

    if (e.part <= 2)
        c->setSource (e.part, qm::qmdsp::truncWithin (value, 0, ModulatedControl::maxSource));
    else
        c->setDepth (e.part - 2, value);

    units[(size_t) snapshot].updateSummaryFlags();
}

void HexaSeqData::updateModActiveStates (int family, int item, int /*firstSlot*/, int snapshot)
{
    if (family < pitchFamily || family > accFamily || item < 0 || item > 255)
        return;

    const Entry e { (std::uint8_t) family, (std::uint8_t) item, 0 };

    if (auto* c = controlFor (e, snapshot))
    {
        c->updateModActive();
        units[(size_t) snapshot].updateSummaryFlags();
    }
}

float HexaSeqData::getParamValueAt (int position, int snapshot) const noexcept
{
    if (position < 0 || position >= numParams)
        return 0.0f;

    const auto& e = entries[(size_t) position];
    const auto* c = controlFor (e, juce::jlimit (0, numSnapshots - 1, snapshot));

    if (c == nullptr)
        return 0.0f;

    switch (e.part)
    {
        case 0:  return c->value.load();
        case 1:  return (float) c->modSrc1.load();
        case 2:  return (float) c->modSrc2.load();
        case 3:  return c->modDep1.load();
        default: return c->modDep2.load();
    }
}

bool HexaSeqData::getStoredValue (int position, int snapshot, float& value) const noexcept
{
    if (position < 0 || position >= numParams)
        return false;

    value = getParamValueAt (position, snapshot);
    return true;
}
