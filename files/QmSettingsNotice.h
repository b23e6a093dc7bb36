#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

// What an editor says about the settings file, held until it has been shown. Each part
// carries what becomes of the things it tells of: a damaged copy it names stays claimed by
// this notice (no other editor names it meanwhile) and is marked as said only when the notice
// is marked shown; a notice dropped unshown leaves them to the next editor.
//
// Move-only. Message thread, or the thread that claimed it.
class QmSettingsNotice
{
public:
    // Told true once the notice was shown, false when it is dropped unshown.
    using Settle = std::function<void (bool shown)>;

    QmSettingsNotice() = default;
    ~QmSettingsNotice();
    QmSettingsNotice (QmSettingsNotice&&) noexcept;
    QmSettingsNotice& operator= (QmSettingsNotice&&) noexcept;

    const juce::String& getText() const noexcept { return text; }
    bool isEmpty() const noexcept { return text.isEmpty(); }

    // Adds a part, set apart from the one before by a blank line.
    void add (const juce::String& part, Settle settle = {});
    // The other notice's parts after this one's; the other is left empty.
    void append (QmSettingsNotice&& other);

    // The notice is on screen: what it tells of is said.
    void markShown();

private:
    void settle (bool shown);

    juce::String text;
    std::vector<Settle> settles;

    JUCE_DECLARE_NON_COPYABLE (QmSettingsNotice)
};
