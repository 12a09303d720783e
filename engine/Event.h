#pragma once
// A multicast event. Listeners may subscribe and unsubscribe while it is being raised:
// a listener removed during a raise is not called afterwards, one added is called from
// the next raise on.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Add(Listener fn) {
        Token t = ++_nextToken;
        _entries.push_back({t, std::make_shared<Listener>(std::move(fn))});
        return t;
    }

    void Remove(Token token) {
        for (size_t i = 0; i < _entries.size(); ++i) {
            if (_entries[i].token == token) {
                if (_raising > 0) {
                    _entries[i].token = 0;  // compacted after the raise
                    _entries[i].fn = nullptr;
                    _dirty = true;
                } else {
                    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
                }
                return;
            }
        }
    }

    void Invoke(Args... args) {
        ++_raising;
        const size_t count = _entries.size();
        for (size_t i = 0; i < count && i < _entries.size(); ++i) {
            if (_entries[i].token == 0) continue;
            // Held by a copy: the entry may move if a listener subscribes during the call.
            std::shared_ptr<Listener> fn = _entries[i].fn;
            (*fn)(args...);
        }
        if (--_raising == 0 && _dirty) {
            std::erase_if(_entries, [](const Entry& e) { return e.token == 0; });
            _dirty = false;
        }
    }

    void Clear() {
        if (_raising > 0) {
            for (auto& e : _entries) {
                e.token = 0;
                e.fn = nullptr;
            }
            _dirty = true;
        } else {
            _entries.clear();
        }
    }

    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& e : _entries) n += e.token != 0;
        return n;
    }

private:
    struct Entry {
        Token token;
        std::shared_ptr<Listener> fn;
    };
    std::vector<Entry> _entries;
    Token _nextToken = 0;
    int _raising = 0;
    bool _dirty = false;
};

}  // namespace engine
