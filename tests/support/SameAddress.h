#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace qmtest
{
// Room for one object that a test builds, destroys and builds again at the same address. A
// call that outlives the first object (a timer, a menu's answer holding its `this`) then
// reaches the second, live one, where the test sees what the call did, instead of freed
// memory, where it would crash or pass unseen. Whatever stands there last goes with the room.
//
//   qmtest::SameAddress<Row> room;
//   room.make (0).start();       // leaves a call for later
//   room.destroy();
//   auto& successor = room.make (0);
//   ... the call must not have reached successor ...
template <typename T>
class SameAddress
{
public:
    SameAddress() = default;
    ~SameAddress() { destroy(); }

    template <typename... Args>
    T& make (Args&&... args)
    {
        destroy();
        object = new (storage->bytes) T (std::forward<Args> (args)...);
        return *object;
    }

    void destroy()
    {
        if (object != nullptr)
            std::exchange (object, nullptr)->~T();
    }

    T* get() const noexcept { return object; }

    SameAddress (const SameAddress&) = delete;
    SameAddress& operator= (const SameAddress&) = delete;

private:
    struct Storage
    {
        alignas (T) std::byte bytes[sizeof (T)];
    };

    std::unique_ptr<Storage> storage = std::make_unique<Storage>();
    T* object = nullptr;
};
} // namespace qmtest
