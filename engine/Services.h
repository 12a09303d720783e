#pragma once
// The one way to reach the game's services: the screens a component reports to, the text
// source, the remote values' backend, and the ads, purchases and web requests to come.
//
//   engine::Services::Set<RemoteConfigService>(std::make_shared<ScriptedRemoteConfig>());
//   if (auto* screen = engine::Services::Get<BusinessScreen>()) screen->SpawnConfetti();
//
// Everything a component or a test may replace lives here: the singletons' `instance`
// names read from it, and so do the audio backend, the preference store, the sound cues,
// the ads' profit factor, the random source and the wall clock.
//
// A service is looked up by its type. Set owns it; Refer names one owned elsewhere (a
// component), which must take itself back out with ResetIf before it goes. Tests keep the
// services of the run apart with a ServiceScope. Safe from any thread; Share is the form for
// threads other than the main one, since it keeps the service alive while it is used.
#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

class Services {
public:
    using Snapshot = std::vector<std::shared_ptr<void>>;

    template <class T>
    static void Set(std::shared_ptr<T> service) {
        Put(Id<T>(), std::move(service));
    }
    template <class T, class... A>
    static T& Emplace(A&&... args) {
        auto service = std::make_shared<T>(std::forward<A>(args)...);
        T& ref = *service;
        Set<T>(std::move(service));
        return ref;
    }
    // A service that someone else owns.
    template <class T>
    static void Refer(T& service) {
        Set<T>(std::shared_ptr<T>(std::shared_ptr<T>{}, &service));
    }
    template <class T>
    static T* Get() {
        return static_cast<T*>(Find(Id<T>()).get());
    }
    template <class T>
    static std::shared_ptr<T> Share() {
        return std::static_pointer_cast<T>(Find(Id<T>()));
    }
    template <class T>
    static void Reset() {
        Put(Id<T>(), nullptr);
    }
    // Takes the service out only while it is this one (a component that leaves).
    template <class T>
    static void ResetIf(const T* service) {
        PutIf(Id<T>(), service, nullptr);
    }
    static void ResetAll();

    static Snapshot Save();
    static void Restore(Snapshot snapshot);

private:
    static std::size_t NextId();
    template <class T>
    static std::size_t Id() {
        static const std::size_t id = NextId();
        return id;
    }
    static std::shared_ptr<void> Find(std::size_t id);
    static void Put(std::size_t id, std::shared_ptr<void> service);
    static void PutIf(std::size_t id, const void* current, std::shared_ptr<void> service);
};

// The name of a singleton kept as a thin forwarder to the locator:
//
//   static constexpr engine::ServiceName<GameUI> instance{};
//   if (GameUI* screen = GameUI::instance) ...
//
// It reads the locator at each use, so the locator stays the one way to the service; the
// singleton registers itself with Services::Refer and takes itself out with ResetIf.
template <class T>
class ServiceName {
public:
    T* Get() const { return Services::Get<T>(); }
    operator T*() const { return Get(); }  // NOLINT: implicit on purpose, read as a pointer
    T* operator->() const { return Get(); }
};

// Every service as it was when the scope began comes back at its end.
class ServiceScope {
public:
    ServiceScope() : _saved(Services::Save()) {}
    ~ServiceScope() { Services::Restore(std::move(_saved)); }
    ServiceScope(const ServiceScope&) = delete;
    ServiceScope& operator=(const ServiceScope&) = delete;

private:
    Services::Snapshot _saved;
};

}  // namespace engine
