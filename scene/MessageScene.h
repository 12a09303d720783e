#pragma once
// A screen that only says why the game cannot start (another game runs on the data folder, a
// save that cannot be read), over the game's background; the player reads it and closes the
// window. Nothing of the game is built, so nothing is read or written.
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scene {

// The text the next BuildMessageScene shows.
void SetMessageSceneText(std::string text);
void BuildMessageScene(engine::World& world);

// The message itself, on a full-screen card over `canvas` that takes every tap.
void ShowMessage(engine::GameObject* canvas, std::string_view text);

}  // namespace scene
