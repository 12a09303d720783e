#pragma once
// Which parts of the window a frame changed. The renderer lists what it would draw — each
// drawing's visible bounds, a key naming what draws it, and a signature of everything that
// decides its pixels — and the tracker compares the list with the last frame's, drawing by
// drawing of the same key: a drawing that is new, gone, moved, different or now drawn in
// another order damages its old and its new bounds. Nothing damaged: the frame is not drawn.
// A widget that gains a property which changes its pixels must add it to its signature.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/Viewport.h"

namespace app {

// A 64-bit hash of the values fed to it, eight bytes a step: every drawing of every frame is
// hashed, so a byte at a time would cost more than comparing does.
class Signature {
public:
    template <typename T>
    requires std::is_trivially_copyable_v<T> Signature& Add(const T& value) {
        return AddBytes(&value, sizeof(T));
    }
    Signature& Add(std::string_view text) {
        Add(text.size());
        return AddBytes(text.data(), text.size());
    }
    uint64_t value() const { return _hash; }

private:
    Signature& AddBytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; size >= 8; p += 8, size -= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            Mix(word);
        }
        if (size > 0) {
            uint64_t tail = 0;
            std::memcpy(&tail, p, size);
            Mix(tail ^ (uint64_t{size} << 56));
        }
        return *this;
    }
    void Mix(uint64_t word) {
        _hash = (_hash ^ word) * 0x9E3779B97F4A7C15ull;
        _hash ^= _hash >> 29;
    }
    uint64_t _hash = 14695981039346656037ull;
};

PixelRect Union(const PixelRect& a, const PixelRect& b);

class DamageTracker {
public:
    DamageTracker();

    // Starts the list of a new frame.
    void Begin();
    // `key` names what draws it (say the widget's address), unique in a frame.
    void Add(const PixelRect& visibleBounds, uint64_t signature, const void* key);
    // A bar: the same signature with other bounds means only its fill moved, and what changed
    // is the strip between the old and the new end, `edge` pixels either side of it.
    void AddFill(const PixelRect& visibleBounds, uint64_t signature, int edge, const void* key);
    // The next frame is damaged everywhere (a new window size, an uncovered window).
    void Invalidate() { _invalid = true; }
    // Compares this frame's list with the last one and keeps it for the next comparison. The
    // damaged rectangles, merged where they overlap, inside `whole`; empty when nothing changed.
    const std::vector<PixelRect>& Finish(const PixelRect& whole);

private:
    struct Entry {
        PixelRect bounds;
        uint64_t signature = 0;
        int edge = -1;  // a bar's; -1 for everything else
        const void* key = nullptr;
        bool operator==(const Entry&) const = default;
    };
    struct Index {
        const void* key;
        size_t at;
        bool operator<(const Index& o) const { return key < o.key || (key == o.key && at < o.at); }
    };
    void Damage(const PixelRect& r);
    void Compare(const Entry& last, const Entry& current);
    void CompareWithLast();

    std::vector<Entry> _last, _current;
    std::vector<Index> _lastByKey;  // the last frame's drawings, sorted by key
    std::vector<uint8_t> _matched;  // which of the last frame's drawings this frame drew again
    std::vector<PixelRect> _damage;
    bool _invalid = true;
};

}  // namespace app
