#pragma once
// The remote configuration of the desktop game: a JSON document, a flat object of key to number
// or text, read from a file or fetched from an http(s) address on a worker thread.
//
// The document's location is a constructor argument; by default it is the variable
// MEADOWMERE_REMOTE_CONFIG when set and not empty, else remote_config.json in the data folder.
// A missing or unreadable document, or one that is not such an object, fails the fetch with the
// reason in the log; the values stay at the defaults or the last activated fetch.
#include "platform/RemoteConfig.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace platform {

class DesktopRemoteConfig : public RemoteConfigService {
public:
    static constexpr std::string_view kLocationVariable = "MEADOWMERE_REMOTE_CONFIG";
    static constexpr std::string_view kFileName = "remote_config.json";

    struct Options {
        // A file path, a file:// address or an http(s):// address.
        std::string location;
        // For the whole transfer of an address; a slow server must not hold the fetch for long.
        std::chrono::milliseconds timeout{4000};
        // A bigger document is refused: the real one is a few hundred bytes.
        std::size_t maxBytes = 256 * 1024;
    };

    // Read when called, so a data folder set at start-up is taken into account.
    static std::string DefaultLocation();

    DesktopRemoteConfig();
    explicit DesktopRemoteConfig(std::string location);
    explicit DesktopRemoteConfig(Options options);
    // Stops a running transfer (its task ends canceled) and waits for its worker.
    ~DesktopRemoteConfig() override;
    DesktopRemoteConfig(const DesktopRemoteConfig&) = delete;
    DesktopRemoteConfig& operator=(const DesktopRemoteConfig&) = delete;

    const std::string& Location() const;

    // libcurl's global clean-up, for the game's quit: done only when no service and no worker
    // is left (false otherwise, with a log line). A later service sets the library up again.
    static bool CleanUpTransfers();

    void SetDefaults(const RemoteDefaults& defaults) override;
    FetchTask FetchAsync(std::chrono::seconds cacheExpiration) override;
    FetchInfo Info() const override;
    bool ActivateFetched() override;
    RemoteConfigValue GetValue(std::string_view key) const override;

    // The values of a document's text; on failure, the reason and a text that says what is wrong.
    struct Document {
        bool ok = false;
        FetchFailureReason reason = FetchFailureReason::Invalid;
        std::string error;
        RemoteValueMap values;
    };
    static Document ParseDocument(std::string_view text);

private:
    struct Core;
    // The worker's whole job; it holds the core, so it may outlive the service.
    static void RunFetch(Core& core);
    std::shared_ptr<Core> _core;
    std::mutex _threadMutex;
    std::thread _thread;
};

}  // namespace platform
