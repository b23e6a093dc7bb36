#include "ModGoldenScenario.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>

namespace
{
// FNV-1a over the bit patterns of the samples: any change of any sample, even in the
// last bit, changes it.
std::uint64_t fingerprint (const std::vector<float>& samples)
{
    std::uint64_t h = 14695981039346656037ull;

    for (float v : samples)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &v, sizeof bits);

        for (int b = 0; b < 4; ++b)
        {
            h ^= (bits >> (8 * b)) & 0xffu;
            h *= 1099511628211ull;
        }
    }

    return h;
}

// The live float handler's output for the deterministic scene, recorded before its
// templates were split into declaration and definition headers. Channels 0..3: the LFO,
// the step LFO, the envelope and the sample-and-hold; 4..11: the macros.
constexpr std::uint64_t recorded[12] = {
    0xf4065892eaeb04f0ull, 0xa71dc15cea48c966ull, 0xddf046d994f59faeull, 0x269abb7d04ea082full,
    0x0be5076bf2e15b22ull, 0xe7eb04a022692d6aull, 0xe41abdbaecde64d1ull, 0x9ebf9a6ec921bb25ull,
    0x23019d6e7738ef25ull, 0x9ebf9a6ec921bb25ull, 0x9ebf9a6ec921bb25ull, 0xc1379454d095bb25ull,
};

TEST (ModHandlerGoldenRender, deterministicUnitsRenderTheRecordedSamples)
{
    modtest::ModTestRig rig;
    modtest::setUpDeterministicScene (rig);

    int blockNumber = 0;
    auto first = modtest::renderScene (rig, 24000, blockNumber);
    modtest::changeDeterministicScene (rig);
    const auto second = modtest::renderScene (rig, 24000, blockNumber);

    for (int ch = 0; ch < 12; ++ch)
    {
        auto& all = first[(size_t) ch];
        all.insert (all.end(), second[(size_t) ch].begin(), second[(size_t) ch].end());
        if (ch < 4)   // the scene really moves every unit
            EXPECT_GT (std::set<float> (all.begin(), all.end()).size(), 40u) << "channel " << ch;

        EXPECT_EQ (fingerprint (all), recorded[ch]) << "channel " << ch << " 0x" << std::hex << fingerprint (all);
    }
}
} // namespace
