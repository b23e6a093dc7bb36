#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace qmtest
{
// Names typed composed, and the same names typed decomposed, as file names from systems that
// store names decomposed carry them: each pair must draw alike wherever a name is drawn.
struct ComposedName
{
    const char* why;
    const char* composed;   // UTF-8
    const char* decomposed; // UTF-8
};

inline const std::vector<ComposedName>& composedNames()
{
    static const std::vector<ComposedName> names {
        { "Marathi: a letter with its nukta at the start of a conjunct", "\u0926\u0941\u0938\u0931\u094d\u092f\u093e",
          "\u0926\u0941\u0938\u0930\u093c\u094d\u092f\u093e" },
        { "Devanagari: a letter with its nukta before a vowel sign", "\u0929\u093e \u0915\u093e", "\u0928\u093c\u093e \u0915\u093e" },
        { "Vietnamese: a dot below after a circumflex typed whole", "Ti\u1ebfng Vi\u1ec7t", "Ti\u00ea\u0301ng Vi\u00ea\u0323t" },
        { "Vietnamese: stacked marks typed out of their canonical order", "Vi\u1ec7t Nam", "Vie\u0302\u0323t Nam" },
        { "Latin with its accents typed apart", "\u00c5ngstr\u00f6m na\u00efve fa\u00e7ade",
          "A\u030angstro\u0308m nai\u0308ve fac\u0327ade" },
        { "Greek with its accents typed apart", "\u0391\u03bb\u03c6\u03ac\u03b2\u03b7\u03c4\u03bf \u1f04\u03bb\u03c6\u03b1",
          "\u0391\u03bb\u03c6\u03b1\u0301\u03b2\u03b7\u03c4\u03bf \u03b1\u0313\u0301\u03bb\u03c6\u03b1" },
        { "Korean typed in its letters", "\ubca0\uc774\uc2a4 \ub9ac\ub4dc",
          "\u1107\u1166\u110b\u1175\u1109\u1173 \u1105\u1175\u1103\u1173" },
    };
    return names;
}

inline juce::String utf8Of (const char* text)
{
    return juce::String::fromUTF8 (text);
}
} // namespace qmtest
