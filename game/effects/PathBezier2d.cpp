/*
 * Gives BezierFlight no target name, as the scene already fixes the path's end.
 */
#include "game/effects/PathBezier2d.h"

namespace game {

std::string_view PathBezier2d::TargetName() const {
    return {};
}

}  // namespace game
