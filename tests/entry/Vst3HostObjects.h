/*
 * Implements the host side of a VST3 connection in memory, so a test can drive a plug-in and
 * inspect what it sends back. A shared base template answers interface queries and counts
 * references for all the classes here. Messages, attribute lists, streams and the two host
 * callbacks live by that count, while a block's parameter changes and events belong to the C++
 * object that holds them. Attribute values and recorded edits are guarded by mutexes; streams,
 * parameter queues and event lists have no lock and need one thread at a time.
 */
#pragma once

// The objects a VST3 host hands to a plug-in, written against the interface headers alone:
// the interface IDs come from the TUID constants those headers declare (INLINE_UID_OF), so
// no source file of the SDK is compiled or linked for them.
#include <pluginterfaces/base/funknown.h>
#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/vst/ivstattributes.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstevents.h>
#include <pluginterfaces/vst/ivsthostapplication.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

namespace qmtest::vst3
{
using namespace Steinberg;

// As parameters a and b decay to pointers, so the length comes from the type TUID and not from
// sizeof a.
inline bool sameUid (const TUID a, const TUID b)
{
    return std::memcmp (a, b, sizeof (TUID)) == 0;
}

// Maps an interface type to its ID constant. The primary template stays undefined, so using an
// interface without an entry below is a compile error.
template <typename Interface>
struct Uid;

// The variadic part carries the namespace prefix and may be empty: QM_VST3_UID (IMessage, Vst::)
// specialises Uid<Vst::IMessage> and returns Vst::IMessage_iid. The prefix can't be pasted onto
// the name, hence the separate argument.
#define QM_VST3_UID(Interface, ...) \
    template <> \
    struct Uid<__VA_ARGS__ Interface> \
    { \
        static const char* get() { return __VA_ARGS__ Interface##_iid; } \
    };

QM_VST3_UID (FUnknown)
QM_VST3_UID (IBStream)
QM_VST3_UID (IAttributeList, Vst::)
QM_VST3_UID (IMessage, Vst::)
QM_VST3_UID (IHostApplication, Vst::)
QM_VST3_UID (IComponentHandler, Vst::)
QM_VST3_UID (IParamValueQueue, Vst::)
QM_VST3_UID (IParameterChanges, Vst::)
QM_VST3_UID (IEventList, Vst::)
#undef QM_VST3_UID

// Asks a plug-in's object for another of its interfaces; null where it has none.
template <typename Interface>
Interface* ask (FUnknown* object, const TUID uid)
{
    // The cast from void* is unchecked, so Interface has to be the type that uid names. A
    // successful query hands over a reference, which the caller has to release.
    void* result = nullptr;
    return object != nullptr && object->queryInterface (uid, &result) == kResultOk ? static_cast<Interface*> (result) : nullptr;
}

// The host's own objects: counted references, deleted at the last release. Owned ones live
// inside another object of the host (a block's parameter queues) and ignore the count.
template <bool owned, typename... Interfaces>
class HostObject : public Interfaces...
{
public:
    // release() deletes through this base, so the destructor must be virtual for the derived
    // members to be destroyed.
    virtual ~HostObject() = default;

    // The fold tries the interfaces in order and keeps the first match. Each cast goes to the
    // exact interface, since with several bases their addresses differ. FUnknown is reached
    // through the first interface, because a direct cast would be ambiguous with several bases and
    // callers expect one address for an object's identity. An unknown ID leaves *obj null.
    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        *obj = nullptr;

        if (sameUid (iid, Uid<FUnknown>::get()))
            *obj = static_cast<FUnknown*> (static_cast<First*> (this));
        else
            ((*obj == nullptr && sameUid (iid, Uid<Interfaces>::get()) ? (void) (*obj = static_cast<Interfaces*> (this)) : (void) 0), ...);

        if (*obj == nullptr)
            return kNoInterface;

        // The pointer handed out carries its own reference, which the caller gives back with
        // release().
        addRef();
        return kResultOk;
    }

    uint32 PLUGIN_API addRef() override { return owned ? 1 : ++refs; }

    uint32 PLUGIN_API release() override
    {
        if (owned)
            return 1;

        // The result is kept in a local because refs is gone once the object has deleted itself.
        const auto left = --refs;

        if (left == 0)
            delete this;

        return left;
    }

private:
    using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;
    // Starts at 1: whoever creates the object holds the first reference and has to release it.
    std::atomic<uint32> refs { 1 };
};

// Strings of the interfaces: UTF-16 code units, as the plug-in writes them.
inline std::string narrow (const Vst::TChar* text)
{
    // Each code unit from 128 up becomes one '?', so a surrogate pair gives two. A null pointer
    // gives an empty string.
    std::string out;

    for (; text != nullptr && *text != 0; ++text)
        out += *text < 128 ? (char) *text : '?';

    return out;
}

// Holds one value per ID, whatever its type. Setting an ID again replaces the value even if the
// type changes, and reading it as another type fails: after setInt ("x", 3), getFloat ("x")
// returns kResultFalse and leaves the caller's variable alone.
class AttributeList : public HostObject<false, Vst::IAttributeList>
{
public:
    tresult PLUGIN_API setInt (AttrID id, int64 value) override { return put (id, value); }
    tresult PLUGIN_API getInt (AttrID id, int64& value) override { return take (id, value); }
    tresult PLUGIN_API setFloat (AttrID id, double value) override { return put (id, value); }
    tresult PLUGIN_API getFloat (AttrID id, double& value) override { return take (id, value); }

    // Copies up to the first zero unit, so the caller's buffer may go away afterwards. A null text
    // is stored as an empty string.
    tresult PLUGIN_API setString (AttrID id, const Vst::TChar* text) override
    {
        std::u16string s;

        for (; text != nullptr && *text != 0; ++text)
            s += (char16_t) *text;

        return put (id, s);
    }

    tresult PLUGIN_API getString (AttrID id, Vst::TChar* text, uint32 sizeInBytes) override
    {
        std::u16string s;

        if (take (id, s) != kResultOk || sizeInBytes < sizeof (Vst::TChar))
            return kResultFalse;

        // The size is in bytes and one unit is kept for the terminator: 8 bytes leave room for 8 /
        // 2 - 1 = 3 units. A longer string is cut to fit and still reported as kResultOk.
        const auto room = sizeInBytes / sizeof (Vst::TChar) - 1;
        const auto n = std::min<size_t> (room, s.size());
        std::memcpy (text, s.data(), n * sizeof (Vst::TChar));
        text[n] = 0;
        return kResultOk;
    }

    tresult PLUGIN_API setBinary (AttrID id, const void* data, uint32 sizeInBytes) override
    {
        const auto* bytes = static_cast<const char*> (data);
        return put (id, std::vector<char> (bytes, bytes + sizeInBytes));
    }

    tresult PLUGIN_API getBinary (AttrID id, const void*& data, uint32& sizeInBytes) override
    {
        const std::scoped_lock lock (mutex);
        const auto found = values.find (id);

        if (found == values.end() || ! std::holds_alternative<std::vector<char>> (found->second))
            return kResultFalse;

        const auto& bytes = std::get<std::vector<char>> (found->second);
        // Hands out a pointer into the stored vector, not a copy. It holds until the same ID is
        // set again or the list is destroyed; adding other IDs doesn't move it, as map nodes stay
        // in place. The lock covers the lookup, not the caller's later reading.
        data = bytes.data();
        sizeInBytes = (uint32) bytes.size();
        return kResultOk;
    }

private:
    using Value = std::variant<int64, double, std::u16string, std::vector<char>>;

    // T has to be one of the alternatives of Value, as take() looks a value up by that exact type.
    template <typename T>
    tresult put (AttrID id, T value)
    {
        if (id == nullptr)
            return kInvalidArgument;

        const std::scoped_lock lock (mutex);
        values[id] = std::move (value);
        return kResultOk;
    }

    template <typename T>
    tresult take (AttrID id, T& value)
    {
        const std::scoped_lock lock (mutex);
        const auto found = id != nullptr ? values.find (id) : values.end();

        if (found == values.end() || ! std::holds_alternative<T> (found->second))
            return kResultFalse;

        value = std::get<T> (found->second);
        return kResultOk;
    }

    std::mutex mutex;
    std::map<std::string, Value> values;
};

// Holds one reference to its attribute list from construction to destruction. getAttributes() adds
// none, so a caller that wants the list to outlive the message has to call addRef() on it. The
// pointer from getMessageID() holds until the ID is changed or the message is gone.
class Message : public HostObject<false, Vst::IMessage>
{
public:
    ~Message() override { attributes->release(); }

    FIDString PLUGIN_API getMessageID() override { return id.c_str(); }
    void PLUGIN_API setMessageID (FIDString newId) override { id = newId != nullptr ? newId : ""; }
    Vst::IAttributeList* PLUGIN_API getAttributes() override { return attributes; }

private:
    std::string id;
    AttributeList* attributes = new AttributeList;
};

// The host context both halves of the plug-in are initialised with: it makes the messages
// and attribute lists a plug-in asks for.
class HostApplication : public HostObject<false, Vst::IHostApplication>
{
public:
    tresult PLUGIN_API getName (Vst::String128 name) override
    {
        const char text[] = "QM test host";

        // Copies the terminating zero as well, since sizeof text counts it: 12 characters and the
        // zero make 13 units, well inside the 128 of String128.
        for (size_t i = 0; i < sizeof text; ++i)
            name[i] = (Vst::TChar) text[i];

        return kResultOk;
    }

    tresult PLUGIN_API createInstance (TUID cid, TUID iid, void** obj) override
    {
        *obj = nullptr;
        FUnknown* made = nullptr;

        if (sameUid (cid, Uid<Vst::IMessage>::get()))
            made = static_cast<Vst::IMessage*> (new Message);
        else if (sameUid (cid, Uid<Vst::IAttributeList>::get()))
            made = static_cast<Vst::IAttributeList*> (new AttributeList);

        if (made == nullptr)
            return kResultFalse;

        // The new object starts with one reference and a successful query adds a second, so the
        // release leaves exactly the caller's. If iid isn't supported, the release drops the count
        // to zero, deletes the object and *obj stays null.
        const auto result = made->queryInterface (iid, obj);
        made->release();
        return result;
    }
};

// A stream in memory, for states in both directions.
class MemoryStream : public HostObject<false, IBStream>
{
public:
    MemoryStream() = default;
    // Reading starts at the first byte of the given data. Reads and writes share one position, so
    // a stream that was just written has to be sought back to 0 before it is read.
    explicit MemoryStream (std::vector<char> data) : bytes (std::move (data)) {}

    tresult PLUGIN_API read (void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        // Clamps the request to what is left: with 10 bytes and position 8, asking for 4 gives 2.
        // A position beyond the end makes the difference negative, which the outer max turns into
        // 0. A short read still returns kResultOk, so the reader has to look at numBytesRead.
        const auto n = (int32) std::max<int64> (0, std::min<int64> (numBytes, (int64) bytes.size() - position));

        if (n > 0)
            std::memcpy (buffer, bytes.data() + position, (size_t) n);

        position += n;

        if (numBytesRead != nullptr)
            *numBytesRead = n;

        return kResultOk;
    }

    tresult PLUGIN_API write (void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        if (numBytes < 0)
            return kInvalidArgument;

        // Writing overwrites in place and grows the buffer just as far as needed. After a seek
        // beyond the end the gap is filled with zeros: 4 bytes written at position 10 of an 8-byte
        // stream make 14 bytes, with bytes 8 and 9 zero.
        if ((size_t) (position + numBytes) > bytes.size())
            bytes.resize ((size_t) (position + numBytes));

        std::memcpy (bytes.data() + position, buffer, (size_t) numBytes);
        position += numBytes;

        if (numBytesWritten != nullptr)
            *numBytesWritten = numBytes;

        return kResultOk;
    }

    tresult PLUGIN_API seek (int64 pos, int32 mode, int64* result) override
    {
        // A mode other than set or current counts from the end. Targets before the start are
        // refused and leave the position as it was; targets beyond the end are accepted.
        const int64 base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? position : (int64) bytes.size();

        if (base + pos < 0)
            return kResultFalse;

        position = base + pos;

        if (result != nullptr)
            *result = position;

        return kResultOk;
    }

    tresult PLUGIN_API tell (int64* pos) override
    {
        if (pos != nullptr)
            *pos = position;

        return kResultOk;
    }

    const std::vector<char>& data() const { return bytes; }

private:
    std::vector<char> bytes;
    int64 position = 0;
};

// One parameter's points in one block, in the order of their sample offsets; a point at the
// offset of one already there replaces it.
class ParamValueQueue : public HostObject<true, Vst::IParamValueQueue>
{
public:
    explicit ParamValueQueue (Vst::ParamID paramId) : id (paramId) {}

    Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    int32 PLUGIN_API getPointCount() override { return (int32) points.size(); }

    tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& value) override
    {
        if (index < 0 || index >= (int32) points.size())
            return kResultFalse;

        sampleOffset = points[(size_t) index].first;
        value = points[(size_t) index].second;
        return kResultTrue;
    }

    tresult PLUGIN_API addPoint (int32 sampleOffset, Vst::ParamValue value, int32& index) override
    {
        // Finds the first point that isn't earlier than the new one. With points at 0 and 64,
        // adding 32 inserts at index 1, while adding 64 changes the value already there. The
        // returned index shifts when an earlier point is inserted later.
        auto at = points.begin();

        while (at != points.end() && at->first < sampleOffset)
            ++at;

        if (at != points.end() && at->first == sampleOffset)
            at->second = value;
        else
            at = points.insert (at, { sampleOffset, value });

        index = (int32) (at - points.begin());
        return kResultTrue;
    }

    Vst::ParamID paramId() const { return id; }
    const std::vector<std::pair<int32, double>>& all() const { return points; }

private:
    Vst::ParamID id;
    std::vector<std::pair<int32, double>> points;
};

// Keeps one queue per parameter ID, in the order the IDs were first added. The queues ignore
// reference counts, so pointers to them hold until clear() or the end of this object, whatever a
// plug-in does with addRef().
class ParameterChanges : public HostObject<true, Vst::IParameterChanges>
{
public:
    int32 PLUGIN_API getParameterCount() override { return (int32) queues.size(); }

    Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
    {
        return index >= 0 && index < (int32) queues.size() ? &queues[(size_t) index] : nullptr;
    }

    // An ID that already has a queue gets that same queue back, so the points of one parameter are
    // never spread over two entries.
    Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID& id, int32& index) override
    {
        for (size_t i = 0; i < queues.size(); ++i)
        {
            if (queues[i].getParameterId() == id)
            {
                index = (int32) i;
                return &queues[i];
            }
        }

        index = (int32) queues.size();
        return &queues.emplace_back (id);
    }

    void add (Vst::ParamID id, int32 offset, double value)
    {
        int32 index = 0;
        // index receives the queue's index and then the point's; neither is needed here.
        addParameterData (id, index)->addPoint (offset, value, index);
    }

    void clear() { queues.clear(); }
    const std::deque<ParamValueQueue>& all() const { return queues; }

private:
    // A deque: the queues handed out stay where they are as more are added.
    std::deque<ParamValueQueue> queues;
};

class EventList : public HostObject<true, Vst::IEventList>
{
public:
    int32 PLUGIN_API getEventCount() override { return (int32) events.size(); }

    tresult PLUGIN_API getEvent (int32 index, Vst::Event& e) override
    {
        if (index < 0 || index >= (int32) events.size())
            return kResultFalse;

        e = events[(size_t) index];
        return kResultOk;
    }

    // Appends in order of arrival without sorting by sample offset. The copy is shallow: an event
    // that carries a pointer, such as a data event, still refers to the sender's memory, which has
    // to outlive the reading.
    tresult PLUGIN_API addEvent (Vst::Event& e) override
    {
        events.push_back (e);
        return kResultOk;
    }

    void clear() { events.clear(); }
    const std::vector<Vst::Event>& all() const { return events; }

private:
    std::vector<Vst::Event> events;
};

// What the plug-in tells the host through the controller, with the thread it came on.
struct EditCall
{
    enum Kind
    {
        begin,
        perform,
        end,
        restart
    };

    Kind kind;
    Vst::ParamID id;
    // Carries a value for perform and stays 0 for the other kinds.
    double value;
    // Carries the restart flags and stays 0 for the other kinds.
    int32 flags;
    // Filled in by ComponentHandler::note(), so the brace lists that build a call leave it empty.
    std::thread::id thread;
};

class ComponentHandler : public HostObject<false, Vst::IComponentHandler>
{
public:
    // Called for each performEdit, after it is recorded: a host hands the value on to the
    // processor.
    std::function<void (Vst::ParamID, double)> onPerformEdit;

    tresult PLUGIN_API beginEdit (Vst::ParamID id) override { return note ({ EditCall::begin, id, 0.0, 0, {} }); }
    tresult PLUGIN_API endEdit (Vst::ParamID id) override { return note ({ EditCall::end, id, 0.0, 0, {} }); }
    tresult PLUGIN_API restartComponent (int32 flags) override { return note ({ EditCall::restart, 0, 0.0, flags, {} }); }

    // The callback runs on the calling thread after note() has released the mutex, so it may call
    // calls() or count() without a deadlock. onPerformEdit itself is read without the lock and has
    // to be set before edits can arrive from another thread.
    tresult PLUGIN_API performEdit (Vst::ParamID id, Vst::ParamValue value) override
    {
        note ({ EditCall::perform, id, value, 0, {} });

        if (onPerformEdit)
            onPerformEdit (id, value);

        return kResultOk;
    }

    // Returns a copy, so a test can walk through it while the plug-in goes on recording.
    std::vector<EditCall> calls() const
    {
        const std::scoped_lock lock (mutex);
        return recorded;
    }

    // Waits until a call from the `from`th on matches, at most timeoutMs.
    template <typename Matches>
    bool waitFor (size_t from, Matches&& matches, int timeoutMs)
    {
        // Take count() before triggering the action and pass it as from: the condition is tested
        // before the first sleep, so a call that came in between is found as well. matches runs
        // with the mutex held and must not call back into this handler. The result is false if the
        // time runs out without a match.
        std::unique_lock lock (mutex);
        return arrived.wait_for (lock, std::chrono::milliseconds (timeoutMs), [&]
        {
            for (size_t i = from; i < recorded.size(); ++i)
                if (matches (recorded[i]))
                    return true;

            return false;
        });
    }

    size_t count() const
    {
        const std::scoped_lock lock (mutex);
        return recorded.size();
    }

private:
    tresult note (EditCall call)
    {
        // Taken here because each handler method calls note() directly on the plug-in's calling
        // thread.
        call.thread = std::this_thread::get_id();
        {
            const std::scoped_lock lock (mutex);
            recorded.push_back (call);
        }
        // Notified after the lock's scope has ended, so a woken waiter can take the mutex at once.
        arrived.notify_all();
        return kResultOk;
    }

    // Mutable so that the const readers can lock it.
    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::vector<EditCall> recorded;
};
} // namespace qmtest::vst3
