#pragma once

#include "gui/styles/QmFontFileTypeface.h"

#include <mutex>
#include <unordered_map>
#include <vector>

// The installed fonts that draw the characters neither the embedded faces nor their stand-in
// have (Japanese, Chinese, Korean, Thai, ...), found as desktop programs find them: through the
// system's font matcher, fontconfig, which knows the user's fonts and their preferences.
// Nothing here runs until a text holds such a character.
class QmInstalledFaces
{
public:
    // The one the editor's typefaces share, kept for the process's life.
    static QmInstalledFaces& shared();

    // The installed face that draws c (a bold cut preferred when bold), or null when no
    // installed font has it. Decided once per character and weight: a face already loaded that
    // draws it serves without a search, otherwise fontconfig is asked (and initialised on the
    // first such request). Each font face is loaded once and kept. Safe from any thread.
    QmFontFileTypeface::Ptr faceFor (juce::juce_wchar c, bool bold);

    // The installed face of a family in a style, read from its file (the framework's faces of
    // installed fonts draw by character and cannot answer glyph indices); null when fontconfig
    // knows no such family. Loaded once and kept, as faceFor's. Safe from any thread.
    QmFontFileTypeface::Ptr faceOfFamily (const juce::String& family, const juce::String& style);

private:
    std::mutex lock;
    std::unordered_map<juce::int64, QmFontFileTypeface::Ptr> answers; // by character and weight; null: none
    std::unordered_map<juce::String, QmFontFileTypeface::Ptr> loaded; // by file and face index
    std::vector<QmFontFileTypeface::Ptr> served[2];               // the faces each weight used, in order

    QmFontFileTypeface::Ptr search (juce::juce_wchar c, bool bold);
    QmFontFileTypeface::Ptr loadOnce (const juce::String& file, int index); // under the lock
};
