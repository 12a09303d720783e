#pragma once
// Binary archives of the save payload, for the codec only (this header pulls in cereal).
//
// The writer lays out bytes exactly like cereal's binary archive, into a byte vector. The reader
// is its counterpart over a byte span that never trusts the data: every read is bounds-checked,
// a length prefix longer than the bytes that are left is refused before anything is allocated, a
// flag must be 0 or 1, and it notes the type of every shared record it creates so that a forged
// back-reference to a record of another type is caught before anyone uses it.
//
// Both carry the version of each kind of record, indexed by the codec's record kinds: the writer
// the versions it writes, the reader those of the file, so a record reads the fields its version has.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include <cereal/cereal.hpp>

namespace game::save_archive {

class Writer : public cereal::OutputArchive<Writer, cereal::AllowEmptyClassElision> {
public:
    // Appends to `out`; the vector is over-allocated while writing and trimmed when the writer ends.
    explicit Writer(std::vector<uint8_t>& out)
        : cereal::OutputArchive<Writer, cereal::AllowEmptyClassElision>(this), _out(out), _used(out.size()) {}
    ~Writer() { _out.resize(_used); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    std::array<std::uint32_t, 16> Versions{};

    void saveBinary(const void* data, std::size_t size) {
        if (_out.size() - _used < size) _out.resize(std::max(2 * _out.size(), _used + size) + 256);
        std::memcpy(_out.data() + _used, data, size);
        _used += size;
    }

    // Hides the base version: the record graph outlives the archive, so no reference needs to be
    // kept, and a save holds few enough records for a plain list to beat a hash map.
    template <class T>
    std::uint32_t registerSharedPointer(const std::shared_ptr<T>& ptr) {
        const void* address = ptr.get();
        if (address == nullptr) return 0;
        for (std::size_t i = 0; i < _seen.size(); ++i) {
            if (_seen[i] == address) return static_cast<std::uint32_t>(i + 1);
        }
        _seen.push_back(address);
        return static_cast<std::uint32_t>(_seen.size()) | cereal::detail::msb_32bit;
    }

private:
    std::vector<uint8_t>& _out;
    std::size_t _used;
    std::vector<const void*> _seen;  // record n has id n + 1
};

class Reader : public cereal::InputArchive<Reader, cereal::AllowEmptyClassElision> {
public:
    explicit Reader(std::span<const uint8_t> in)
        : cereal::InputArchive<Reader, cereal::AllowEmptyClassElision>(this), _in(in) {}

    std::array<std::uint32_t, 16> Versions{};

    void loadBinary(void* data, std::size_t size) {
        if (size > Remaining()) EndsEarly(size);
        if (size > 0) std::memcpy(data, _in.data() + _pos, size);
        _pos += size;
    }

    // The same for a number: a fixed size lets the copy be a single load.
    template <std::size_t N>
    void loadFixed(void* data) {
        if (N > Remaining()) EndsEarly(N);
        std::memcpy(data, _in.data() + _pos, N);
        _pos += N;
    }

    std::size_t Remaining() const { return _in.size() - _pos; }

    void Skip(std::size_t size) {
        if (size > Remaining()) EndsEarly(size);
        _pos += size;
    }

    // Hide the base versions: each new shared record is remembered with its type, so that a forged
    // back-reference to a record of another kind is caught (see Created), and without a hash map.
    template <class T>
    void registerSharedPointer(std::uint32_t id, const std::shared_ptr<T>& ptr) {
        _shared.push_back({id & ~cereal::detail::msb_32bit, ptr, &typeid(T)});
        _index.clear();
    }

    std::shared_ptr<void> getSharedPointer(std::uint32_t id) {
        if (id == 0) return nullptr;
        // A back-reference is rare (a record held twice); the latest record of that id wins.
        for (auto it = _shared.rbegin(); it != _shared.rend(); ++it) {
            if (it->Id == id) return it->Ptr;
        }
        throw cereal::Exception("a reference to record " + std::to_string(id) + ", which was never read");
    }

    // True when `ptr` is a record this reader created as a T.
    template <class T>
    bool Created(const std::shared_ptr<T>& ptr) {
        if (_index.size() != _shared.size()) {
            _index.clear();
            for (const auto& e : _shared) _index.emplace_back(e.Ptr.get(), e.Type);
            std::sort(_index.begin(), _index.end(), [](const auto& a, const auto& b) {
                return std::less<const void*>()(a.first, b.first);
            });
        }
        const void* address = ptr.get();
        auto it = std::lower_bound(_index.begin(), _index.end(), address, [](const auto& e, const void* a) {
            return std::less<const void*>()(e.first, a);
        });
        return it != _index.end() && it->first == address && *it->second == typeid(T);
    }

private:
    [[noreturn]] __attribute__((noinline)) void EndsEarly(std::size_t size) const {
        throw cereal::Exception("the record ends early: " + std::to_string(size) + " bytes wanted, " +
                                std::to_string(Remaining()) + " left");
    }

    struct Shared {
        std::uint32_t Id;
        std::shared_ptr<void> Ptr;
        const std::type_info* Type;
    };

    std::span<const uint8_t> _in;
    std::size_t _pos = 0;
    std::vector<Shared> _shared;
    std::vector<std::pair<const void*, const std::type_info*>> _index;  // by address, built on demand
};

template <class T>
inline std::enable_if_t<std::is_arithmetic_v<T>> CEREAL_SAVE_FUNCTION_NAME(Writer& ar, const T& t) {
    ar.saveBinary(std::addressof(t), sizeof(t));
}

template <class T>
inline std::enable_if_t<std::is_arithmetic_v<T>> CEREAL_LOAD_FUNCTION_NAME(Reader& ar, T& t) {
    if constexpr (std::is_same_v<T, bool>) {
        uint8_t byte = 0;
        ar.template loadFixed<1>(&byte);
        if (byte > 1) throw cereal::Exception("a flag holds " + std::to_string(byte));
        t = byte == 1;
    } else {
        ar.template loadFixed<sizeof(T)>(std::addressof(t));
    }
}

template <class Archive, class T>
inline CEREAL_ARCHIVE_RESTRICT(Reader, Writer)
    CEREAL_SERIALIZE_FUNCTION_NAME(Archive& ar, cereal::NameValuePair<T>& t) {
    ar(t.value);
}

template <class T>
inline void CEREAL_SAVE_FUNCTION_NAME(Writer& ar, const cereal::SizeTag<T>& t) {
    ar(t.size);
}

template <class T>
inline void CEREAL_LOAD_FUNCTION_NAME(Reader& ar, cereal::SizeTag<T>& t) {
    ar(t.size);
    // Every element takes at least one byte, so a longer count is damage, not a big list.
    if (static_cast<uint64_t>(t.size) > ar.Remaining()) {
        throw cereal::Exception("a length of " + std::to_string(t.size) + " with " +
                                std::to_string(ar.Remaining()) + " bytes left");
    }
}

// No text of a save is longer than this (every field's bound is far below it). What a damaged or
// hostile file claims beyond it is skipped while reading, so that it never takes memory; the
// save's check then cuts the text to its field's bound.
inline constexpr std::size_t kLongestTextRead = 1024;

inline void CEREAL_LOAD_FUNCTION_NAME(Reader& ar, std::string& text) {
    cereal::size_type size = 0;
    ar(cereal::make_size_tag(size));
    const std::size_t keep = std::min<std::size_t>(static_cast<std::size_t>(size), kLongestTextRead);
    text.resize(keep);
    ar.loadBinary(text.data(), keep);
    ar.Skip(static_cast<std::size_t>(size) - keep);
}

template <class T>
inline void CEREAL_SAVE_FUNCTION_NAME(Writer& ar, const cereal::BinaryData<T>& bd) {
    ar.saveBinary(bd.data, static_cast<std::size_t>(bd.size));
}

template <class T>
inline void CEREAL_LOAD_FUNCTION_NAME(Reader& ar, cereal::BinaryData<T>& bd) {
    ar.loadBinary(bd.data, static_cast<std::size_t>(bd.size));
}

}  // namespace game::save_archive

CEREAL_SETUP_ARCHIVE_TRAITS(game::save_archive::Reader, game::save_archive::Writer)
