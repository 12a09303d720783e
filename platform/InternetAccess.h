#pragma once
// Whether the internet can be reached, as a phone tells its apps. The game asks through
// Reachability(), which reads the service on engine::Services; with none set it answers
// reachable, so a game that was never told otherwise behaves as online.
//
// The desktop answer is a setting (online unless the game was started with --offline); a
// scripted one lets a test switch it at any moment.
#include <atomic>

namespace platform {

enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

class InternetAccess {
public:
    virtual ~InternetAccess() = default;
    virtual NetworkReachability internetReachability() const = 0;

    // The service's answer, or reachable when there is none.
    static NetworkReachability Reachability();
};

class DesktopInternetAccess : public InternetAccess {
public:
    explicit DesktopInternetAccess(bool online = true) : _online(online) {}
    NetworkReachability internetReachability() const override {
        return _online ? NetworkReachability::ReachableViaLocalAreaNetwork
                       : NetworkReachability::NotReachable;
    }

private:
    bool _online;
};

class ScriptedInternetAccess : public InternetAccess {
public:
    explicit ScriptedInternetAccess(NetworkReachability r = NetworkReachability::ReachableViaLocalAreaNetwork)
        : _reachability(r) {}
    void Set(NetworkReachability r) { _reachability = r; }
    int Queries() const { return _queries; }
    NetworkReachability internetReachability() const override {
        ++_queries;
        return _reachability;
    }

private:
    std::atomic<NetworkReachability> _reachability;
    mutable std::atomic<int> _queries{0};
};

}  // namespace platform
