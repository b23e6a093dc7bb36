#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace qmtest
{
// Preset names, grouped by script, whose menu items the framework's own drawing already shows
// as wanted (it keeps their start and puts "..." at their end): Latin short and long,
// Japanese, Chinese and Korean, Thai with and without marks, and emoji (those no installed
// font has show as boxes). About sixty in all, none longer than a file name may be.
struct NameGroup
{
    juce::String title;
    juce::StringArray names;
};

inline std::vector<NameGroup> namesDrawnAsTheFrameworkDraws()
{
    const auto group = [] (const char* title, std::initializer_list<const char*> names)
    {
        NameGroup g { title, {} };
        for (const auto* name : names)
            g.names.add (juce::String::fromUTF8 (name));
        return g;
    };

    return {
        group ("Latin",
               { "Init", "Bass 1", "Lead", "Arp 2", "Pad", "Pluck", "Sub", "Keys", "Seq 16", "Acid Line", "Chord Stab",
                 "Drone", "Bell", "Strings", "Brass Hit", "Noise Sweep", "Größe Łódź", "Café Olé",
                 "Slowly Evolving Analogue Pad With A Long Release And A Filter Sweep That Opens Over Sixteen Bars",
                 "Deep Rolling Bassline For Late Night Sessions With Accents On Every Third Step And Slides Between",
                 "Arpeggio In Thirds Climbing Through Four Octaves Then Falling Back Down Again With Swing At Sixty Percent" }),
        group ("CJK",
               { "ベース", "東京の夜", "低音合成器", "베이스 리드", "和音", "リード 2", "夜明けのパッド", "シンセ", "弦楽", "피아노",
                 "とても長い名前のシンセサイザーのプリセットで東京から大阪そして名古屋まで続くアルペジオです",
                 "非常长的中文预设名称用于测试菜单项目的显示效果以及在窄的菜单中它是如何被截断的",
                 "아주 긴 한국어 프리셋 이름으로 메뉴 항목이 좁을 때 어떻게 잘리는지 확인합니다" }),
        group ("Thai",
               { "เบส", "เบสหนัก", "น้ำ", "ลีด", "แพด", "คอร์ด", "ไม้", "กลอง", "ซอ",
                 "เสียงเบสหนักแน่นสำหรับเพลงเต้นรำยามค่ำคืนที่ยาวนานมาก",
                 "น้ำใจไมตรีของผู้คนที่นี่ยิ่งใหญ่เสมอและไม่เคยเปลี่ยนไป" }),
        group ("Emoji",
               { "🎹 Keys", "★ Star", "♫ Melody", "🔥", "🎛️ Knobs", "☀ Morning", "♥", "🌊 Waves", "☂ Rain ☂", "🎵", "⚡ Zap",
                 "🎹🎸🥁🎺🎻 A Whole Band Of Emoji In One Long Name That Goes On 🎶🎶🎶🎶" }),
    };
}
} // namespace qmtest
