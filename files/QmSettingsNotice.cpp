/*
 * Gathers message parts into one text and keeps their callbacks, each told once whether the text
 * was shown: true through markShown, false if the notice is destroyed or assigned over first.
 */
#include "files/QmSettingsNotice.h"

#include <utility>

QmSettingsNotice::~QmSettingsNotice()
{
    settle (false);
}

QmSettingsNotice::QmSettingsNotice (QmSettingsNotice&& other) noexcept
    : text (std::exchange (other.text, {})), settles (std::exchange (other.settles, {}))
{
}

QmSettingsNotice& QmSettingsNotice::operator= (QmSettingsNotice&& other) noexcept
{
    if (this != &other)
    {
        // Callbacks still held here get their false now; the assignment below would drop them
        // unanswered.
        settle (false);
        text = std::exchange (other.text, {});
        settles = std::exchange (other.settles, {});
    }

    return *this;
}

void QmSettingsNotice::add (const juce::String& part, Settle onSettled)
{
    if (part.isEmpty())
    {
        // Nothing is told of it, so nothing is said.
        if (onSettled != nullptr)
            onSettled (false);
        return;
    }

    text = text.isEmpty() ? part : text + "\n \n" + part;

    if (onSettled != nullptr)
        settles.push_back (std::move (onSettled));
}

void QmSettingsNotice::append (QmSettingsNotice&& other)
{
    if (other.text.isNotEmpty())
        text = text.isEmpty() ? other.text : text + "\n \n" + other.text;

    for (auto& s : other.settles)
        settles.push_back (std::move (s));

    // Without this, other's destructor would call the moved-from callbacks.
    other.text.clear();
    other.settles.clear();
}

void QmSettingsNotice::markShown()
{
    settle (true);
}

void QmSettingsNotice::settle (bool shown)
{
    // The list is emptied before the first call, so the destructor's settle after markShown finds
    // nothing to call again.
    for (auto& s : std::exchange (settles, {}))
        s (shown);
}
