#pragma once
// The scenes of the build, by index, as the front-end lists them: game code asks for the next
// scene by its index (the splash for the game scene) without knowing who builds it. The list
// is a service (engine::Services), so each test's scenes stay its own.
#include <functional>
#include <vector>

namespace engine {

class World;

class SceneManager {
public:
    using Builder = std::function<void(World&)>;
    struct BuildList {
        std::vector<Builder> scenes;
    };

    static void SetBuildList(std::vector<Builder> scenes);
    // Loads the scene at the end of this frame. False, with a log line, when there is no such
    // scene or no current world.
    static bool LoadScene(int buildIndex);
};

}  // namespace engine
