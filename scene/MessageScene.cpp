/*
 * Shows a full-screen text message, either as a scene of its own or as a card over an existing
 * canvas. For the scene, SetMessageSceneText has to be called before BuildMessageScene, which
 * reads the stored text once while building.
 */
#include "scene/MessageScene.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Text.h"
#include "scene/DialogBuilders.h"
#include "scene/UiKit.h"

namespace scene {
namespace {

// One text for the whole program, created on first use and empty until it is set.
std::string& MessageText() {
    static std::string text;
    return text;
}

}  // namespace

void SetMessageSceneText(std::string text) {
    MessageText() = std::move(text);
}

void ShowMessage(engine::GameObject* canvas, std::string_view text) {
    auto* card = ui::Panel(canvas, {.name = "Message",
                                    .size = {kSceneWidth, kSceneHeight},
                                    .color = ui::palette::Sky,
                                    .radius = 0.0f,
                                    .blocksTaps = true})
                     ->gameObject();
    ui::Label(card,
              {.name = "Text", .text = text, .size = {660, 600}, .fontSize = 32, .color = ui::palette::Berry})
        ->SetWrap(true);
    // Puts the card above whatever the canvas already holds.
    card->SetAsLastSibling();
}

void BuildMessageScene(engine::World&) {
    auto* canvas = engine::GameObject::Create("MessageScene");
    // Placing the canvas at half the scene's size lets its children use centre-based positions, so
    // a full-size child at {0, 0} covers the scene exactly.
    canvas->transform.localPosition = {kSceneWidth * 0.5f, kSceneHeight * 0.5f};
    canvas->transform.size = {kSceneWidth, kSceneHeight};
    ui::Node(canvas, "Main Camera", {0, 0}, {kSceneWidth, kSceneHeight})->AddComponent<engine::Camera>();
    ShowMessage(canvas, MessageText());
}

}  // namespace scene
