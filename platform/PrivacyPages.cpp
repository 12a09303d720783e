/*
 * Takes each consent-screen address on its own merits: one that the web request rule refuses falls
 * back to its default, while the other one set beside it still counts.
 */
#include "platform/PrivacyPages.h"

#include "engine/Services.h"
#include "platform/WebRequest.h"

namespace platform {

PrivacyPages PrivacyPages::Current() {
    PrivacyPages pages;
    if (const auto set = engine::Services::Share<PrivacyPages>()) {
        if (Check(set->privacyLink).empty()) pages.privacyLink = set->privacyLink;
        if (Check(set->privacyTextLink).empty()) pages.privacyTextLink = set->privacyTextLink;
    }
    return pages;
}

std::string PrivacyPages::Check(std::string_view address) {
    return WebRequestService::CheckAddress(address);
}

}  // namespace platform
