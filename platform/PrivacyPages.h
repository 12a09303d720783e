#pragma once
// The two addresses of the consent screen: the privacy policy page the player may open, and the
// plain privacy text the screen fetches. The front-end sets them on engine::Services from the
// command line; without them, Current() gives the defaults. Only http(s) addresses are taken.
#include <string>
#include <string_view>

namespace platform {

struct PrivacyPages {
    static constexpr std::string_view kDefaultPolicyAddress = "https://meadowmere.example/privacy";
    static constexpr std::string_view kDefaultTextAddress = "https://meadowmere.example/privacy.txt";

    std::string privacyLink{kDefaultPolicyAddress};
    std::string privacyTextLink{kDefaultTextAddress};

    // The ones on engine::Services, else the defaults.
    static PrivacyPages Current();
    // Why an address is refused (empty when it is fine): the web request's rule.
    static std::string Check(std::string_view address);
};

}  // namespace platform
