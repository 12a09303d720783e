/*
 * Turns an event name into one debug-log line, copying the view for the concatenation.
 */
#include "game/services/CustomAnalytics.h"

#include <string>

#include "engine/Debug.h"

namespace game {

void CustomAnalytics::LogDesignEvent(std::string_view name) {
    engine::Debug::Log("AdUtilities : analytics event (not sent, no analytics service yet): " + std::string(name));
}

}  // namespace game
