/*
 * Gives engine tests a world that stands still until it is stepped, so they can name the exact
 * frame in which something happens. A Probe added to an object in it writes each lifecycle call
 * into a list owned by the test, in the order the engine makes them.
 */
#pragma once
// A world on a manual clock, and a component that records its lifecycle calls.
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace enginetest {

struct TestWorld {
    engine::World world{std::make_unique<engine::ManualClock>()};
    // The default step of 0.02 s makes fifty frames a second of game time.
    void Frame(double dt = 0.02) { world.Step(dt); }
    void Frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

using CallLog = std::vector<std::string>;

class Probe : public engine::Component {
public:
    explicit Probe(CallLog* log, std::string label = {}) : _log(log), _label(std::move(label)) {}
    bool logUpdates = true;

protected:
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override {
        // Counted even when logUpdates is off, so a long run can be checked without filling the
        // log.
        ++fixedCount;
        if (logUpdates) Add("FixedUpdate");
    }
    void Update() override {
        ++updateCount;
        if (logUpdates) Add("Update");
    }
    void LateUpdate() override {
        if (logUpdates) Add("LateUpdate");
    }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void OnApplicationPause(bool p) override { Add(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool f) override { Add(f ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Add("Quit"); }

public:
    int fixedCount = 0;
    int updateCount = 0;

private:
    void Add(const char* what) {
        const std::string who = _label.empty() ? gameObject()->name() : _label;
        // The log is not owned and must outlive the component, since OnDestroy still writes to it.
        _log->push_back(who + "." + what);
    }
    CallLog* _log;
    std::string _label;
};

}  // namespace enginetest
