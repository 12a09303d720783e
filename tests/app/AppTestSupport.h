#pragma once
// Helpers shared by the front-end tests: environment overrides, pixel access and a probe
// component that records the application events it receives.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "tests/engine/ScratchFolder.h"

namespace app::testing {

using engine::testing::ScratchFolder;

// Sets (or, with nullopt, removes) an environment variable for the life of the object.
class EnvOverride {
public:
    EnvOverride(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvOverride() {
        if (_old) {
            setenv(_name.c_str(), _old->c_str(), 1);
        } else {
            unsetenv(_name.c_str());
        }
    }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    std::string _name;
    std::optional<std::string> _old;
};

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline Rgb PixelAt(const std::vector<uint32_t>& pixels, int width, int x, int y) {
    const uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)};
}

// Records what the world tells the application's components; the counts outlive the world.
class AppEventProbe : public engine::Component {
public:
    struct Log {
        std::vector<std::string> events;
        int updates = 0;
        void Clear() { *this = {}; }
    };
    static Log& Record() {
        static Log log;
        return log;
    }

protected:
    void Update() override { ++Record().updates; }
    void OnApplicationPause(bool paused) override { Record().events.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { Record().events.push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { Record().events.push_back("quit"); }
};

}  // namespace app::testing
