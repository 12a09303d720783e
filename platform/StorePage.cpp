#include "platform/StorePage.h"

#include "engine/Services.h"

namespace platform {

std::string StorePage::Address() {
    const auto page = engine::Services::Share<StorePage>();
    return page && !page->address.empty() ? page->address : std::string(kDefaultAddress);
}

}  // namespace platform
