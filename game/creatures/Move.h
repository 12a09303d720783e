#pragma once
// A waypoint follower: each frame it closes 1 % of the way to its waypoint (so it slows as it
// nears it, and its pace follows the frame rate) and turns 1 % towards that waypoint's
// orientation. It passes the waypoints once in order, then heads back to the first and rests
// there. Positions are design pixels of the scene; orientations are degrees about the screen's
// axis, one per waypoint.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class Move : public engine::Component {
public:
    static constexpr float kStep = 0.01f;

    std::vector<engine::Vec2> points;
    std::vector<float> orients;
    // Arrival when the squared distance to the waypoint is below this (0 or less: never).
    float accuracy = 1.0f;
    engine::Vec2 currentPosiition;
    engine::Vec2 targetPos;
    float targetOr = 0.0f;
    int32_t indexp = 0;
    int32_t indexo = 0;

    // Normalised linear interpolation of two rotations about the screen's axis, the short way
    // round; the result lies in (-180, 180].
    static float Nlerp(float fromDegrees, float toDegrees, float t);

protected:
    void Start() override;
    void Update() override;

private:
    float OrientAt(int32_t index) const;
};

}  // namespace game
