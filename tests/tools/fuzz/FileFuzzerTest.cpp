// The file fuzzer's own contract: a run seed and a file index name one file, whatever the
// order files are made in, so a run can be repeated and a file made again; and its archives
// carry what they are given (names that climb out of the folder included), so the damage
// reaches the plug-in's archive reader instead of stopping at a broken writer.
#include "tools/fuzz/FuzzKind.h"
#include "tools/fuzz/FuzzMutator.h"
#include "tools/fuzz/FuzzZip.h"

#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock bytesOf (const juce::String& text)
{
    return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// A small valid document of every kind, in each kind's form.
FuzzMutator::Seeds smallSeeds()
{
    const juce::String document = R"(<?xml version="1.0" encoding="UTF-8"?>
<MidiFX_Octave presetname="a" fx_oct="1" fx_oct_modsrc1="2" fx_oct_moddep1="0.5" tablestr="16.xyz">
  <point1 xfactor="0.25" yfactor="0.75" breakflag="1"/>
  <point2 xfactor="0.5" yfactor="0.5" breakflag="0"/>
</MidiFX_Octave>)";

    FuzzMutator::Seeds seeds;

    for (const auto& kind : fuzzKinds())
    {
        switch (kind.form)
        {
            case FuzzKind::Form::xml: seeds[kind.name] = bytesOf (document); break;
            case FuzzKind::Form::stateBinary: seeds[kind.name] = FuzzMutator::wrapState (bytesOf (document)); break;
            case FuzzKind::Form::zip: seeds[kind.name] = FuzzZip::write ({ { bytesOf ("a.qmpreset"), bytesOf (document), true } }); break;
        }
    }

    return seeds;
}
} // namespace

TEST (FileFuzzer, aRunSeedAndAnIndexAlwaysMakeTheSameFile)
{
    const FuzzMutator one (smallSeeds()), other (smallSeeds());
    const auto seeds = smallSeeds();

    for (const auto& kind : fuzzKinds())
    {
        int damaged = 0, otherRun = 0;

        // Made in opposite orders by two mutators.
        for (int i = 0; i < 40; ++i)
        {
            const auto a = one.make (kind, 7, i);
            other.make (kind, 7, 39 - i);
            const auto again = other.make (kind, 7, i);

            EXPECT_EQ (a.bytes, again.bytes) << kind.name << " file " << i;
            EXPECT_EQ (a.description, again.description) << kind.name << " file " << i;
            EXPECT_FALSE (a.description.isEmpty()) << kind.name << " file " << i << ": no damage said";
            damaged += a.bytes != seeds.at (kind.name) ? 1 : 0;
            otherRun += a.bytes != one.make (kind, 8, i).bytes ? 1 : 0;
        }

        EXPECT_GE (damaged, 36) << kind.name;
        EXPECT_GE (otherRun, 36) << kind.name << ": another run seed makes other files";
    }
}

TEST (FileFuzzer, archivesCarryTheEntriesTheyAreGiven)
{
    const auto text = juce::String ("<QMPELORIN2 presetName=\"x\"/>");
    const auto archive = FuzzZip::write ({ { bytesOf ("../escaped.qmpreset"), bytesOf (text), true },
                                           { bytesOf ("/tmp/x/../y.qmpreset"), bytesOf ("stored"), false } });

    juce::MemoryInputStream source (archive, false);
    juce::ZipFile zip (source);
    ASSERT_EQ (zip.getNumEntries(), 2);
    EXPECT_EQ (zip.getEntry (0)->filename, "../escaped.qmpreset");
    EXPECT_EQ (zip.getEntry (1)->filename, "/tmp/x/../y.qmpreset");
    EXPECT_EQ (FuzzZip::firstEntryText (archive), text);

    std::unique_ptr<juce::InputStream> stored (zip.createStreamForEntry (1));
    ASSERT_NE (stored, nullptr);
    EXPECT_EQ (stored->readEntireStreamAsString(), "stored");

    // The checksum archive readers compare with (the standard check value).
    EXPECT_EQ (FuzzZip::crc32 ("123456789", 9), 0xcbf43926u);

    // Every damage changes the bytes and says what it did.
    juce::Random random (3);

    for (int i = 0; i < 50; ++i)
    {
        auto damaged = archive;
        const auto what = FuzzZip::damage (damaged, random);
        EXPECT_TRUE (what.startsWith ("zip: ")) << what;
        EXPECT_NE (damaged, archive) << what;
    }
}
