#pragma once
// Every scene object and component is an Object with a slot in the registry. References
// between them are weak handles (slot + generation): a destroyed object reads as missing,
// never as a dangling pointer.
#include <cstdint>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t Slot() const { return _slot; }
    uint32_t Generation() const { return _generation; }
    // True once Destroy was asked for (the object still exists until the end of the frame).
    bool IsDestroyRequested() const { return _destroyRequested; }

    // Looks up a live object by handle parts; nullptr once it is gone. Inline: handles are
    // followed on every step by the game code.
    static Object* Resolve(uint32_t slot, uint32_t generation) {
        if (slot >= s_slots.size()) return nullptr;
        const SlotEntry& s = s_slots[slot];
        return s.generation == generation ? s.object : nullptr;
    }

    // How many objects have ended so far: a cache by slot needs to look for gone entries only
    // when this moved.
    static uint64_t EndedCount() { return s_ended; }

protected:
    bool _destroyRequested = false;

private:
    struct SlotEntry {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    static inline std::vector<SlotEntry> s_slots;
    static inline std::vector<uint32_t> s_freeSlots;
    static inline uint32_t s_nextGeneration = 1;
    static inline uint64_t s_ended = 0;

    uint32_t _slot;
    uint32_t _generation;
};

// A weak reference to an Object of type T. Reads as null once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit on purpose, references are set from pointers
        if (object) {
            _slot = object->Slot();
            _generation = object->Generation();
        }
    }

    T* Get() const {
        if (_generation == 0) return nullptr;
        return static_cast<T*>(Object::Resolve(_slot, _generation));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    // Live and not about to be destroyed at the end of this frame. Needs no more of T than its
    // name, so that a list of references can be kept where T is only declared.
    bool IsAlive() const {
        if (_generation == 0) return false;
        const Object* o = Object::Resolve(_slot, _generation);
        return o && !o->IsDestroyRequested();
    }

private:
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

}  // namespace engine
