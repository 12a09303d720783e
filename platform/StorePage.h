#pragma once
// Where "rate the app" goes: the app store's scheme and host (the store's own path and the
// app's identifier are the caller's). The front-end sets it on engine::Services from the
// command line or the environment; without one, Address() gives the default.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

struct StorePage {
    static constexpr std::string_view kDefaultAddress = "https://store.meadowmere.example";
    static constexpr std::string_view kAddressVariable = "MEADOWMERE_STORE_ADDRESS";
    static constexpr std::size_t kMaxAddressBytes = 256;

    std::string address{kDefaultAddress};  // no trailing '/'

    // The one on engine::Services, else the default.
    static std::string Address();
    // Why an address is refused (empty when it is fine): an http(s) address with a host, without
    // blanks or control characters, of at most kMaxAddressBytes.
    static std::string Check(std::string_view address);
    // The address without its trailing '/'.
    static std::string Trimmed(std::string_view address);
};

}  // namespace platform
