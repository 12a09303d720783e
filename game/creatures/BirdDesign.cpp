/*
 * Turns the designer's bird section into a BirdsDesign, refusing the first value that breaks a
 * rule. ReadBirdsDesign goes through the section field by field and hands lists to small readers
 * for points, pictures and scheduled birds, which all end in the same range check. A refusal
 * throws, so the code after a check can rely on it and no half-read design is returned.
 */
#include "game/creatures/BirdDesign.h"

#include <fmt/format.h>

#include "game/core/DataReader.h"

namespace game {
namespace {

// Points may lie a little off screen, where birds come from and go to.
constexpr float kMinX = -300.0f, kMaxX = 1020.0f;
// Both ranges reach 300 beyond a 720 by 1280 scene on every side; the default lane points at x -70
// and 790 lie well within.
constexpr float kMinY = -300.0f, kMaxY = 1580.0f;

// Both ends are allowed. Returns the value unchanged, so a read and its check fit in one
// expression.
float Within(const DataFields& f, std::string_view name, float value, float low, float high) {
    if (value < low || value > high)
        f.Refuse(name, fmt::format("must be from {} to {} (is {})", low, high, value));
    return value;
}

engine::Vec2 ReadPoint(const DataFields& f) {
    f.OnlyThese({"x", "y"});
    return {Within(f, "x", f.Float("x"), kMinX, kMaxX), Within(f, "y", f.Float("y"), kMinY, kMaxY)};
}

// The picture fields of a bird record, whatever else the record holds.
BirdPicture ReadLook(const DataFields& f) {
    // Starts from the default 96 by 96, which serves as the fallback for a width or height left
    // out.
    BirdPicture p;
    p.Picture = f.PictureName("Picture");
    if (p.Picture.empty()) f.Refuse("Picture", "must name the bird's picture");
    p.Size = {Within(f, "width", f.Float("width", p.Size.x), 24.0f, 256.0f),
              Within(f, "height", f.Float("height", p.Size.y), 24.0f, 256.0f)};
    return p;
}

// The key check sits here and not in ReadLook, because a scheduled bird shares the look but has
// path and seconds beside it.
BirdPicture ReadPicture(const DataFields& f) {
    f.OnlyThese({"Picture", "width", "height"});
    return ReadLook(f);
}

// Entries beyond the needed ones are accepted and kept; each is still range-checked.
std::vector<engine::Vec2> ReadPoints(const DataFields& f, std::string_view name, size_t needed) {
    std::vector<engine::Vec2> out;
    for (const DataFields& p : f.Objects(name)) out.push_back(ReadPoint(p));
    if (out.size() < needed)
        f.Refuse(name, fmt::format("must hold at least {} points (the lanes fly entries 0 and 1), has {}",
                                   needed, out.size()));
    return out;
}

std::vector<BirdPicture> ReadPictures(const DataFields& f, std::string_view name) {
    std::vector<BirdPicture> out;
    for (const DataFields& p : f.Objects(name)) out.push_back(ReadPicture(p));
    if (out.empty()) f.Refuse(name, "must hold the lane's bird (entry 0)");
    return out;
}

ScheduledBirdDesign ReadScheduled(const DataFields& f) {
    f.OnlyThese({"Picture", "width", "height", "path", "seconds"});
    ScheduledBirdDesign b;
    b.Look = ReadLook(f);
    const std::vector<DataFields> path = f.Objects("path");
    // Must come before the loop, which indexes four entries without looking at the size again.
    if (path.size() != 4)
        f.Refuse("path", fmt::format("must hold 4 points (start, two controls, end), has {}", path.size()));
    for (size_t i = 0; i < 4; ++i) b.Path[i] = ReadPoint(path[i]);
    // The length of the flight, not a velocity: 60 gives the slowest bird.
    b.Seconds = Within(f, "seconds", f.Float("seconds", b.Seconds), 1.0f, 60.0f);
    return b;
}

}  // namespace

BirdsDesign ReadBirdsDesign(const DataFields& f) {
    f.OnlyThese({"spawnPointsL", "spawnPointsR", "birdsPrefabsL", "birdsPrefabsR", "speed", "enableBirdsA",
                 "enableBirdsB", "lanesPay", "delayRangeMin", "delayRangeMax",
                 "scheduledBirds"});
    BirdsDesign d;
    d.spawnPointsL = ReadPoints(f, "spawnPointsL", 2);
    d.spawnPointsR = ReadPoints(f, "spawnPointsR", 2);
    d.birdsPrefabsL = ReadPictures(f, "birdsPrefabsL");
    d.birdsPrefabsR = ReadPictures(f, "birdsPrefabsR");
    // Read without a fallback, as are the two delays below, while the switches have one. A larger
    // number means a slower crossing.
    const int32_t speed = f.Int("speed");
    if (speed < 1 || speed > 1200)
        f.Refuse("speed", fmt::format("must be from 1 to 1200 seconds (is {})", speed));
    d.speed = speed;
    d.enableBirdsA = f.Bool("enableBirdsA", true);
    d.enableBirdsB = f.Bool("enableBirdsB", true);
    d.lanesPay = f.Bool("lanesPay", d.lanesPay);
    d.delayRangeMin = Within(f, "delayRangeMin", f.Float("delayRangeMin"), 0.0f, 3600.0f);
    d.delayRangeMax = Within(f, "delayRangeMax", f.Float("delayRangeMax"), 0.0f, 3600.0f);
    // Equal ends pass, giving a fixed delay: 6 and 6 is accepted, 6 and 5 is refused.
    if (d.delayRangeMax < d.delayRangeMin)
        f.Refuse("delayRangeMax", fmt::format("must be at least delayRangeMin ({}) (is {})", d.delayRangeMin,
                                              d.delayRangeMax));
    for (const DataFields& b : f.Objects("scheduledBirds")) d.scheduledBirds.push_back(ReadScheduled(b));
    // The list starts empty in the struct, so the count is that of the entries just read.
    if (d.scheduledBirds.size() != 3)
        f.Refuse("scheduledBirds",
                 fmt::format("must hold exactly 3 birds (the scheduler shows one of three), has {}",
                             d.scheduledBirds.size()));
    return d;
}

}  // namespace game
