/*
 * Looks the service up at every call, so one set later counts from the next question on.
 */
#include "platform/InternetAccess.h"

#include "engine/Services.h"

namespace platform {

NetworkReachability InternetAccess::Reachability() {
    const auto service = engine::Services::Share<InternetAccess>();
    return service ? service->internetReachability() : NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace platform
