/*
 * Picks the store address from the shared StorePage, falling back to the default, and holds the
 * checks for an address before it is put there. Address() does not run Check or Trimmed itself, so
 * whoever sets the page must.
 */
#include "platform/StorePage.h"

#include <fmt/format.h>

#include "engine/Services.h"

namespace platform {

std::string StorePage::Address() {
    const auto page = engine::Services::Share<StorePage>();
    return page && !page->address.empty() ? page->address : std::string(kDefaultAddress);
}

std::string StorePage::Check(std::string_view v) {
    if (v.size() > kMaxAddressBytes) return fmt::format("longer than {} characters", kMaxAddressBytes);
    if (!v.starts_with("https://") && !v.starts_with("http://")) return "must begin with https:// or http://";
    // Read as unsigned so that bytes from 0x80 up compare as large values; only printable ASCII
    // passes.
    for (unsigned char c : v)
        if (c <= ' ' || c >= 0x7f) return "must hold no blank or control character";
    const std::string_view host = v.substr(v.find("://") + 3);
    if (host.empty() || host.front() == '/') return "names no host";
    return {};
}

std::string StorePage::Trimmed(std::string_view address) {
    while (!address.empty() && address.back() == '/') address.remove_suffix(1);
    return std::string(address);
}

}  // namespace platform
