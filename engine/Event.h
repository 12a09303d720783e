#pragma once
// A multicast event. Listeners may subscribe and unsubscribe while it is being raised:
// a listener removed during a raise is not called afterwards, one added is called from
// the next raise on.
//
// Connect hands out a ScopedConnection that unsubscribes when it ends, so a subscriber
// holds its subscription as a member and cannot forget it; it may outlive the event.
// OwnedEvent<Owner, Args...> is an event that only Owner can raise: the others connect.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// What a connection needs of the list it came from, whatever the event's arguments.
class ListenerListBase {
public:
    virtual ~ListenerListBase() = default;
    virtual void Remove(uint64_t token) = 0;
    virtual bool Has(uint64_t token) const = 0;
};
}  // namespace detail

// One subscription; it ends when the connection does (or at Disconnect). Move-only.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(std::weak_ptr<detail::ListenerListBase> list, uint64_t token)
        : _list(std::move(list)), _token(token) {}
    ScopedConnection(ScopedConnection&& o) noexcept
        : _list(std::move(o._list)), _token(std::exchange(o._token, 0)) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            _list = std::move(o._list);
            _token = std::exchange(o._token, 0);
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { Disconnect(); }

    // Safe when the event is already gone.
    void Disconnect() {
        if (_token == 0) return;
        if (auto list = _list.lock()) list->Remove(_token);
        _list.reset();
        _token = 0;
    }
    bool Connected() const {
        auto list = _list.lock();
        return list && _token != 0 && list->Has(_token);
    }

private:
    std::weak_ptr<detail::ListenerListBase> _list;
    uint64_t _token = 0;
};

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Token = uint64_t;

    Event() : _list(std::make_shared<List>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // A subscription for the life of the event (wiring that never changes).
    Token Add(Listener fn) { return _list->Add(std::move(fn)); }
    void Remove(Token token) { _list->Remove(token); }
    // A subscription that ends with the returned connection.
    [[nodiscard]] ScopedConnection Connect(Listener fn) {
        const Token t = _list->Add(std::move(fn));
        return ScopedConnection(std::weak_ptr<detail::ListenerListBase>(_list), t);
    }

    void Invoke(Args... args) {
        // Held by a copy: a listener may end the event itself.
        std::shared_ptr<List> list = _list;
        list->Invoke(args...);
    }
    void Clear() { _list->Clear(); }
    size_t ListenerCount() const { return _list->ListenerCount(); }

private:
    class List final : public detail::ListenerListBase {
    public:
        Token Add(Listener fn) {
            Token t = ++_nextToken;
            _entries.push_back({t, std::make_shared<Listener>(std::move(fn))});
            return t;
        }

        void Remove(uint64_t token) override {
            if (token == 0) return;
            for (size_t i = 0; i < _entries.size(); ++i) {
                if (_entries[i].token != token) continue;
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

        bool Has(uint64_t token) const override {
            for (const auto& e : _entries)
                if (e.token == token) return true;
            return false;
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

    std::shared_ptr<List> _list;
};

// An event that only its owner raises; everyone else may only listen.
template <class Owner, class... Args>
class OwnedEvent {
public:
    using Listener = typename Event<Args...>::Listener;

    [[nodiscard]] ScopedConnection Connect(Listener fn) { return _event.Connect(std::move(fn)); }
    size_t ListenerCount() const { return _event.ListenerCount(); }

private:
    friend Owner;
    void Invoke(Args... args) { _event.Invoke(args...); }
    Event<Args...> _event;
};

}  // namespace engine
