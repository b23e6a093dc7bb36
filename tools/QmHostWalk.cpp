/*
 * Turns a walk's text into steps and plays them on a timer against a live X server. parse builds
 * the steps and start arms the timer; timerCallback then has queueMovesOf break one step into
 * moves, runs them in order and returns to the message loop for the waits between them. Mark and
 * expect steps are a single move that polls readParameters until the values have settled, and
 * marks carries what a mark saw to the later checks that holds judges. A walk that fails or runs
 * out of steps ends in finish, where only the first verdict counts.
 */
#include "tools/QmHostWalk.h"

#include "tools/QmHostAudioThread.h"

#include "BareXServer.h"

#include <cmath>
#include <cstring>
#include <iostream>
#include <utility>

namespace
{
using qmtest::BareXServer;

// How often a check looks at the plug-in's state while it waits.
constexpr int pollMs = 100;
// A check holds once it has held this long: the host's echo of an edit, a recall that a timer
// finishes and the editor's own timers have all run by then.
constexpr int settleMs = 400;
// Only bounds a failure; a check that holds ends its wait at once.
constexpr int patienceMs = 15000;

// A hand's pace: the pointer rests before a press, a click holds the button briefly, a drag
// moves in small steps, and the editor gets its turn after each release.
constexpr int restMs = 40, holdMs = 70, dragMoveMs = 35, stirMs = 20, afterReleaseMs = 250;
// With the hold after the press, a drag keeps the button down for about 70 + 10 * 35 = 420 ms.
constexpr int dragMoves = 10;

// A hand resting on the mouse never holds it quite still. The framework in the plug-in reads
// its X connection only when the connection has news: a round trip of its own (a paint
// waiting for the server) can take an input event into its queue unseen, and the event stays
// there until the next one arrives. A pixel's move after each input and while waiting brings
// that next one.
void stirPointer()
{
    // Alternates between +1 and -1 from call to call, so the pointer goes one pixel out and comes
    // back instead of creeping across the editor.
    static int side = 1;
    int x = 0, y = 0;

    if (BareXServer::pointerPosition (x, y))
        BareXServer::movePointer (x + side, y);

    side = -side;
}

// The framework's binary wrapper of an XML element, which the host's state and the plug-in's
// own state inside it both use.
std::unique_ptr<juce::XmlElement> xmlFromBinary (const juce::MemoryBlock& block)
{
    // The block starts with this number and the text's length, four little-endian bytes each; the
    // XML follows as UTF-8 from byte 8.
    constexpr juce::uint32 magic = 0x21324356;
    const auto* bytes = static_cast<const char*> (block.getData());

    // The size is tested first, so the header is read only when all eight bytes and some text are
    // there.
    if (block.getSize() <= 8 || juce::ByteOrder::littleEndianInt (bytes) != magic)
        return {};

    // The stored length is capped by what the block really has: a block of 100 bytes that claims
    // 500 gives 92 bytes of text. Bytes beyond the stored length are left out, so other data may
    // follow the XML.
    const auto length = (size_t) juce::ByteOrder::littleEndianInt (bytes + 4);
    return juce::parseXML (juce::String::fromUTF8 (bytes + 8, (int) juce::jmin (length, block.getSize() - 8)));
}

bool isNumber (const juce::String& text)
{
    // Looks at the characters only. At least one digit is required, so a lone "-" or "e" is
    // refused, as are words such as "nan".
    return text.isNotEmpty() && text.containsOnly ("0123456789.-+eE") && text.containsAnyOf ("0123456789");
}

bool sameValue (double a, double b)
{
    // The tolerance is relative to a above 1 and absolute below it: 0.001 for 1000, but 0.000001
    // for 0.5.
    return std::abs (a - b) <= 1.0e-6 * juce::jmax (1.0, std::abs (a));
}

std::optional<juce::Point<int>> parsePoint (const juce::String& text, bool allowNegative)
{
    const auto parts = juce::StringArray::fromTokens (text, ",", {});
    const juce::String digits (allowNegative ? "-0123456789" : "0123456789");

    if (parts.size() != 2)
        return std::nullopt;

    // A minus may only lead ("-12,5" reads, "1-2,5" does not), and six characters at most keep
    // each number well inside an int.
    for (const auto& p : parts)
        if (p.isEmpty() || ! p.containsOnly (digits) || p.lastIndexOfChar ('-') > 0 || p.length() > 6)
            return std::nullopt;

    return juce::Point<int> (parts[0].getIntValue(), parts[1].getIntValue());
}

std::optional<QmHostWalk::Check> parseCheck (const juce::String& text, const juce::StringArray& marked)
{
    using Check = QmHostWalk::Check;
    Check check;

    if (text.startsWithChar ('@'))
    {
        // Only a mark from an earlier line is accepted. Steps run in file order, so holds can rely
        // on finding it in marks.
        check.op = Check::Op::asMarked;
        check.id = text.substring (1);
        return marked.contains (check.id) ? std::optional<Check> (check) : std::nullopt;
    }

    // Longest operators first: "!=" before "=".
    for (const auto& [symbol, op] : { std::pair<const char*, Check::Op> { "!=", Check::Op::notEqual },
                                      { "<", Check::Op::less },
                                      { ">", Check::Op::greater },
                                      { "=", Check::Op::equal } })
    {
        // For "gain!=0.5" the first pass finds "!=" at 4 and splits it into "gain" and "0.5";
        // trying "=" first would leave "gain!" as the identifier. An operator at 0 has no
        // identifier before it and does not count.
        const int at = text.indexOf (symbol);

        if (at <= 0)
            continue;

        check.op = op;
        check.id = text.substring (0, at);
        const auto value = text.substring (at + (int) std::strlen (symbol));

        // Once an operator is found its split is final. "a<=3" splits at "<", leaves "=3" as the
        // value and is refused here.
        if (! check.id.containsOnly ("abcdefghijklmnopqrstuvwxyz0123456789_") || ! isNumber (value))
            return std::nullopt;

        check.value = value.getDoubleValue();
        return check;
    }

    return std::nullopt;
}

juce::String describe (const QmHostWalk::Check& check)
{
    using Op = QmHostWalk::Check::Op;

    switch (check.op)
    {
        case Op::equal:    return check.id + "=" + juce::String (check.value);
        case Op::notEqual: return check.id + "!=" + juce::String (check.value);
        case Op::less:     return check.id + "<" + juce::String (check.value);
        case Op::greater:  return check.id + ">" + juce::String (check.value);
        case Op::asMarked: return "@" + check.id;
    }

    return {};
}
} // namespace

bool QmHostWalk::parse (const juce::String& text, std::vector<Step>& steps, juce::String& error)
{
    // On failure the steps read so far stay in the vector, so it is only to be used when parse
    // returns true.
    steps.clear();
    juce::StringArray marked;
    const auto lines = juce::StringArray::fromLines (text);

    for (int n = 0; n < lines.size(); ++n)
    {
        // A '#' cuts the line wherever it stands, even inside a word.
        const auto content = lines[n].upToFirstOccurrenceOf ("#", false, false).trim();

        if (content.isEmpty())
            continue;

        // Every single space or tab separates, so two in a row make an empty word; it counts as an
        // argument and the step is refused.
        const auto words = juce::StringArray::fromTokens (content, " \t", {});
        Step step;
        step.line = n + 1;
        step.text = content;
        const auto& command = words[0];
        const int args = words.size() - 1;
        // Stays false for an unknown command or a wrong number of arguments, so these reach the
        // same error as a bad value.
        bool ok = false;

        if (command == "click" && args == 1)
        {
            step.kind = Step::Kind::click;
            const auto at = parsePoint (words[1], false);
            ok = at.has_value();
            step.at = at.value_or (juce::Point<int>());
        }
        else if (command == "drag" && args == 2)
        {
            step.kind = Step::Kind::drag;
            const auto at = parsePoint (words[1], false);
            const auto by = parsePoint (words[2], true);
            ok = at.has_value() && by.has_value();
            step.at = at.value_or (juce::Point<int>());
            step.by = by.value_or (juce::Point<int>());
        }
        else if (command == "key" && args == 1)
        {
            step.kind = Step::Kind::key;
            // "ctrl+z" becomes Control_L and z, in the order they are pressed. An empty name, as
            // in "ctrl+", is refused.
            step.keys = juce::StringArray::fromTokens (words[1], "+", {});
            ok = ! step.keys.isEmpty() && ! step.keys.contains ({});

            for (auto& k : step.keys)
                if (k == "ctrl" || k == "shift" || k == "alt")
                    k = (k == "ctrl" ? "Control_L" : k == "shift" ? "Shift_L" : "Alt_L");
        }
        else if (command == "wait" && args == 1)
        {
            step.kind = Step::Kind::wait;
            // Six digits at most, so the longest wait is 999999 ms, nearly 17 minutes.
            step.ms = words[1].getIntValue();
            ok = words[1].containsOnly ("0123456789") && words[1].length() <= 6;
        }
        else if (command == "transport" && args == 1)
        {
            step.kind = Step::Kind::transport;
            step.playing = words[1] == "playing";
            ok = words[1] == "playing" || words[1] == "stopped";
        }
        else if (command == "mark" && args == 1)
        {
            step.kind = Step::Kind::mark;
            step.name = words[1];
            // These characters belong to the syntax of checks, so a name may not contain them. The
            // same name may be marked again; the later values then replace the earlier ones.
            ok = ! step.name.containsAnyOf ("@=<>!");
            marked.addIfNotAlreadyThere (step.name);
        }
        else if (command == "expect" && args >= 1)
        {
            step.kind = Step::Kind::expect;
            ok = true;

            for (int w = 1; w <= args && ok; ++w)
            {
                const auto check = parseCheck (words[w], marked);
                ok = check.has_value();

                if (ok)
                    step.checks.push_back (*check);
            }
        }

        if (! ok)
        {
            error = "walk line " + juce::String (step.line) + ": cannot read " + content.quoted()
                    + (command == "expect" ? " (a mark comes before its check)" : "");
            return false;
        }

        steps.push_back (std::move (step));
    }

    // Without steps the timer would reach the end at once and report a walk that passed without
    // testing anything.
    if (steps.empty())
        error = "the walk has no steps";

    return ! steps.empty();
}

// Only references to the plug-in, editor and audio thread are kept, so all three must outlive the
// walk.
QmHostWalk::QmHostWalk (juce::AudioPluginInstance& p, juce::Component& e, QmHostAudioThread& a, std::vector<Step> s,
                        std::function<void (bool)> end)
    : plugin (p), editor (e), audio (a), steps (std::move (s)), onEnd (std::move (end))
{
}

QmHostWalk::~QmHostWalk()
{
    // First, so that no further move can press the button again.
    stopTimer();

    // A walk that ends early lets go of what it holds.
    if (BareXServer::isLeftButtonDown())
        BareXServer::setLeftButton (false);
}

void QmHostWalk::start()
{
    // The first move runs from the message loop and not inside this call, so onEnd is never called
    // before start has returned.
    startTimer (1);
}

std::optional<std::map<juce::String, double>> QmHostWalk::readParameters (juce::AudioPluginInstance& p)
{
    // Unwraps two layers: the host's XML holds the component's state as Base64 text, and the
    // decoded bytes start with the plug-in's own XML in the same binary wrapper.
    juce::MemoryBlock hostState;
    p.getStateInformation (hostState);
    const auto host = xmlFromBinary (hostState);
    const auto* component = host != nullptr ? host->getChildByName ("IComponent") : nullptr;
    juce::MemoryBlock own;

    if (component == nullptr || ! own.fromBase64Encoding (component->getAllSubText()))
        return std::nullopt;

    // The plug-in's own state leads what its component saves; its root carries one number
    // per parameter, named by the parameter's identifier.
    const auto state = xmlFromBinary (own);

    if (state == nullptr)
        return std::nullopt;

    std::map<juce::String, double> values;

    // Attributes that are not numbers are passed over, so the map may lack some of them or even be
    // empty without this counting as a failed read.
    for (int i = 0; i < state->getNumAttributes(); ++i)
        if (const auto text = state->getAttributeValue (i); isNumber (text))
            values[state->getAttributeName (i)] = text.getDoubleValue();

    return values;
}

bool QmHostWalk::holds (const std::vector<Check>& checks, const std::map<juce::String, double>& values,
                        juce::String& why) const
{
    // Each unmet check adds its reason here and the loop goes on, so a failure names all of them;
    // an empty text at the end is what makes the result true.
    why.clear();

    for (const auto& check : checks)
    {
        if (check.op == Check::Op::asMarked)
        {
            const auto& mark = marks.at (check.id);
            juce::StringArray differences;

            // Goes by the mark's identifiers: one that has vanished since counts as a difference,
            // one that has appeared since is not looked at.
            for (const auto& [id, marked] : mark)
            {
                const auto it = values.find (id);

                if (it == values.end() || ! sameValue (it->second, marked))
                    differences.add (id + " " + (it == values.end() ? juce::String ("missing") : juce::String (it->second))
                                     + " (marked " + juce::String (marked) + ")");
            }

            if (! differences.isEmpty())
                why << "not as marked " << check.id << ": " << differences.size() << " differ: "
                    << differences.joinIntoString (", ").substring (0, 600) << "; ";

            continue;
        }

        const auto it = values.find (check.id);

        // Fails for every operator, "!=" included, so a misspelt identifier cannot pass as a value
        // that differs.
        if (it == values.end())
        {
            why << "no parameter " << check.id << " in the plug-in's state; ";
            continue;
        }

        const auto v = it->second;
        bool ok = false;

        switch (check.op)
        {
            case Check::Op::equal:    ok = sameValue (v, check.value); break;
            case Check::Op::notEqual: ok = ! sameValue (v, check.value); break;
            // Less and greater compare exactly, without the tolerance that equal and notEqual
            // allow.
            case Check::Op::less:     ok = v < check.value; break;
            case Check::Op::greater:  ok = v > check.value; break;
            case Check::Op::asMarked: break;
        }

        if (! ok)
            why << describe (check) << " does not hold: " << check.id << " is " << juce::String (v) << "; ";
    }

    return why.isEmpty();
}

juce::Point<int> QmHostWalk::onScreen (juce::Point<int> editorPoint) const
{
    // Asked when a step is queued, so a window that moved between two steps is still hit, while
    // one that moves during a step is not followed.
    return editor.getScreenPosition() + editorPoint;
}

void QmHostWalk::queueMovesOf (const Step& step)
{
    // This destroys the old moves, so it may only be called between moves, as timerCallback does,
    // and never from inside one.
    moves.clear();
    nextMove = 0;

    const auto pointerTo = [] (juce::Point<int> p, int thenMs) -> Move
    {
        return [p, thenMs]() -> std::optional<int>
        {
            BareXServer::movePointer (p.x, p.y);
            return thenMs;
        };
    };

    const auto button = [this] (bool down, int thenMs) -> Move
    {
        return [this, down, thenMs]() -> std::optional<int>
        {
            // After finish the returned wait no longer matters: timerCallback sees ended and drops
            // it.
            if (! BareXServer::setLeftButton (down))
            {
                std::cerr << "qm_headless_host: the X server has no test extension to press a button with" << std::endl;
                finish (false);
            }

            return thenMs;
        };
    };

    const auto stir = [] (int thenMs) -> Move
    {
        return [thenMs]() -> std::optional<int>
        {
            stirPointer();
            return thenMs;
        };
    };

    switch (step.kind)
    {
        case Step::Kind::click:
            // The pointer arrives and rests before the press, since the button acts wherever the
            // pointer is.
            moves.push_back (pointerTo (onScreen (step.at), restMs));
            moves.push_back (button (true, holdMs));
            moves.push_back (button (false, stirMs));
            moves.push_back (stir (afterReleaseMs));
            break;

        case Step::Kind::drag:
        {
            const auto from = onScreen (step.at);
            moves.push_back (pointerTo (from, restMs));
            moves.push_back (button (true, holdMs));

            // Multiplying before dividing makes the last move land exactly: for 25 pixels the
            // offsets are 2, 5, 7 and so on up to 25, where dividing first would stop at 20.
            for (int k = 1; k <= dragMoves; ++k)
                moves.push_back (pointerTo (from + step.by * k / dragMoves, dragMoveMs));

            moves.push_back (button (false, stirMs));
            moves.push_back (stir (afterReleaseMs));
            break;
        }

        case Step::Kind::key:
        {
            // Modifiers go down first and up last, as fingers press them.
            for (int k = 0; k < step.keys.size(); ++k)
            {
                const auto name = step.keys[k];
                moves.push_back ([this, name]() -> std::optional<int>
                {
                    if (! BareXServer::setKey (name.toRawUTF8(), true))
                    {
                        std::cerr << "qm_headless_host: cannot press the key " << name.quoted() << std::endl;
                        finish (false);
                    }

                    return restMs;
                });
            }

            // Reverse order: for "ctrl+z" the z comes up while Control_L is still down.
            for (int k = step.keys.size(); --k >= 0;)
            {
                const auto name = step.keys[k];
                moves.push_back ([name]() -> std::optional<int>
                {
                    BareXServer::setKey (name.toRawUTF8(), false);
                    return 0;
                });
            }

            moves.push_back (stir (afterReleaseMs));

            break;
        }

        case Step::Kind::wait:
            moves.push_back ([ms = step.ms]() -> std::optional<int> { return ms; });
            break;

        case Step::Kind::transport:
            moves.push_back ([this, playing = step.playing]() -> std::optional<int>
            {
                audio.setPlaying (playing);
                return 0;
            });
            break;

        case Step::Kind::mark:
        case Step::Kind::expect:
        {
            // Lives as long as the step's move and carries its memory from one look to the next;
            // each mark or expect step gets a new one.
            struct Wait
            {
                // Zero means unset: no look yet for started, not steady at the last look for
                // since.
                juce::uint32 started = 0, since = 0;
                std::optional<std::map<juce::String, double>> last;
                juce::String why;
            };

            auto wait = std::make_shared<Wait>();

            // The step is captured by reference, which holds because steps is const and never
            // reallocates.
            moves.push_back ([this, wait, &step]() -> std::optional<int>
            {
                const auto now = juce::Time::getMillisecondCounter();

                if (wait->started == 0)
                    wait->started = now;

                stirPointer();

                const auto values = readParameters (plugin);
                bool steady = false;

                if (! values.has_value())
                {
                    wait->why = "the plug-in's state cannot be read";
                }
                else if (step.kind == Step::Kind::mark)
                {
                    // Marked once two looks a while apart agree.
                    steady = wait->last.has_value() && *wait->last == *values;
                    wait->why = "the parameters keep changing";
                }
                else
                {
                    steady = holds (step.checks, *values, wait->why);
                }

                if (! steady)
                {
                    // One bad look starts the settling time anew. If a check first holds at 300
                    // ms, it would be done at 700; a miss at 500 and a hold from 600 on move that
                    // to 1000. A mark keeps comparing with this stored look, so a slow drift is
                    // noticed too.
                    wait->since = 0;
                    wait->last = values;
                }
                else if (wait->since == 0)
                {
                    wait->since = now;
                }
                else if (now - wait->since >= (juce::uint32) settleMs)
                {
                    if (step.kind == Step::Kind::mark)
                        marks[step.name] = *values;

                    return 0;
                }

                // Tested after the success above, so a look that completes the settling time still
                // wins. The unsigned difference stays right when the millisecond counter wraps.
                if (now - wait->started > (juce::uint32) patienceMs)
                {
                    std::cerr << "qm_headless_host: walk line " << step.line << " (" << step.text << "): " << wait->why
                              << " after " << (int) (now - wait->started) << " ms" << std::endl;
                    finish (false);
                    return 0;
                }

                // Not done yet: timerCallback runs this same move again after pollMs.
                return std::nullopt;
            });
            break;
        }
    }
}

void QmHostWalk::timerCallback()
{
    // A timer repeats by itself; stopping it here lets each move set its own wait.
    stopTimer();

    while (! ended)
    {
        if (nextMove >= moves.size())
        {
            // A step is reported only once the wait after its last move is over. nextStep already
            // points past it, hence the - 1; on the first call there is none to report.
            if (nextStep > 0)
                std::cout << "walk line " << steps[nextStep - 1].line << ": " << steps[nextStep - 1].text << std::endl;

            if (nextStep >= steps.size())
                return finish (true);

            queueMovesOf (steps[nextStep++]);
        }

        const auto wait = moves[nextMove]();

        // The move may have called finish, and with it onEnd. The timer must not start again then,
        // and onEnd must not delete the walk, whose members are still read here.
        if (ended)
            return;

        if (! wait.has_value())
            return startTimer (pollMs);

        ++nextMove;

        // A wait of zero goes straight on to the next move without returning to the message loop.
        if (*wait > 0)
            return startTimer (*wait);
    }
}

void QmHostWalk::finish (bool passed)
{
    // Sets ended before onEnd runs, so a second call, even from within onEnd, does nothing.
    if (std::exchange (ended, true))
        return;

    stopTimer();

    if (passed)
        std::cout << "walk: " << steps.size() << " steps held, " << audio.getBlockCount() << " blocks processed"
                  << std::endl;

    if (onEnd != nullptr)
        onEnd (passed);
}
