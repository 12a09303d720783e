/*
 * Checks that the static reachability query follows whichever InternetAccess service is registered
 * at the moment of the call, and reports the local network when there is none. Each test opens a
 * ServiceScope before it touches the registry, then sets, replaces or resets the service and asks
 * again.
 */
#include "platform/InternetAccess.h"

#include "engine/Services.h"

#include <gtest/gtest.h>

#include <memory>

namespace platform {
namespace {

TEST(InternetAccess, WithoutAServiceTheInternetIsReachable) {
    engine::ServiceScope scope;
    engine::Services::Reset<InternetAccess>();
    EXPECT_EQ(InternetAccess::Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(InternetAccess, TheDesktopSettingDecides) {
    engine::ServiceScope scope;
    engine::Services::Set<InternetAccess>(std::make_shared<DesktopInternetAccess>(false));
    EXPECT_EQ(InternetAccess::Reachability(), NetworkReachability::NotReachable);
    engine::Services::Set<InternetAccess>(std::make_shared<DesktopInternetAccess>());
    EXPECT_EQ(InternetAccess::Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(InternetAccess, AScriptedOneSwitchesAtOnce) {
    engine::ServiceScope scope;
    auto& access = engine::Services::Emplace<ScriptedInternetAccess>();
    // The object now answers for InternetAccess as well as for its own type, so the reference kept
    // here steers the static query.
    engine::Services::Refer<InternetAccess>(access);
    access.Set(NetworkReachability::NotReachable);
    EXPECT_EQ(InternetAccess::Reachability(), NetworkReachability::NotReachable);
    access.Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(InternetAccess::Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    // One query for each static call above; Set() adds none.
    EXPECT_EQ(access.Queries(), 2);
}

}  // namespace
}  // namespace platform
