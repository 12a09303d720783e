#pragma once
// Where "rate the app" goes: the app store's scheme and host (the store's own path and the
// app's identifier are the caller's). The front-end sets it on engine::Services from the
// command line; without one, Address() gives the default.
#include <string>
#include <string_view>

namespace platform {

struct StorePage {
    static constexpr std::string_view kDefaultAddress = "https://meadowmere.example";

    std::string address{kDefaultAddress};  // no trailing '/'

    // The one on engine::Services, else the default.
    static std::string Address();
};

}  // namespace platform
