#pragma once
// The facade through which every part of the game reports an analytics event. Until the
// analytics service is wired, events go to the debug log only.
#include <string_view>

namespace game {

class CustomAnalytics {
public:
    static void LogDesignEvent(std::string_view name);
};

}  // namespace game
