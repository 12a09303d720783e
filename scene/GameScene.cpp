#include "scene/GameScene.h"

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/business/BusinessHandler.h"
#include "game/business/ManagerHandler.h"
#include "game/core/DesignerData.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/core/PersistData.h"

namespace scene {
namespace {

using engine::GameObject;

// Shows the ledger until the main screen takes over.
class LedgerLabel : public engine::Component {
public:
protected:
    void OnEnable() override {
        _token = game::GameHandler::OnUpdateBalance.Add([this] { Refresh(); });
        Refresh();
    }
    void OnDisable() override { game::GameHandler::OnUpdateBalance.Remove(_token); }

private:
    void Refresh() {
        auto* ledger = game::GameHandler::instance;
        auto* text = GetComponent<engine::Text>();
        if (!ledger || !text) return;
        text->SetText(fmt::format("{}\n{} gems", game::MoneyFormat::Default(ledger->CurrentBalance()),
                                  ledger->TotalGems()));
    }
    engine::Event<>::Token _token = 0;
};

GameObject* Label(GameObject* parent, const char* name, std::string_view text, engine::Vec2 at, float size) {
    auto* o = GameObject::Create(name, parent);
    o->transform.localPosition = at;
    o->transform.size = {680, size * 3};
    auto* t = o->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetWrap(true);
    return o;
}

}  // namespace

void BuildGameScene(engine::World& world) {
    (void)world;
    auto* root = GameObject::Create("GameScene");
    root->SetActive(false);
    auto* cameraObject = GameObject::Create("Main Camera", root);
    cameraObject->AddComponent<engine::Camera>();
    auto* background = GameObject::Create("Background", root);
    background->transform.localPosition = {360, 640};
    background->transform.size = {720, 1280};
    background->AddComponent<engine::Image>()->color = engine::Color::Hex(0xE9F4DC);

    const auto file = engine::Resources::Root() / "scene.json";
    game::DesignerDataResult design = game::LoadDesignerData(file);
    if (!design.Ok()) {
        // Without the designer data there is no game to run; the save is left untouched.
        Label(root, "Error", "The game data could not be read:\n" + design.Error.Message(), {360, 640}, 26);
        root->SetActive(true);
        return;
    }

    GameObject::Create("GameHandler", root)->AddComponent<game::GameHandler>();
    auto* ledgerLabel = Label(root, "LedgerText", "", {360, 200}, 44);
    ledgerLabel->AddComponent<LedgerLabel>();

    auto* persistObject = GameObject::Create("PersistData");
    persistObject->SetActive(false);
    auto* persist = persistObject->AddComponent<game::PersistData>();

    auto* businesses = GameObject::Create("Businesses", root);
    for (const auto& b : design.Data->Businesses) {
        auto* o = GameObject::Create(fmt::format("Business{}", b.Id), businesses);
        auto* handler = o->AddComponent<game::BusinessHandler>();
        *handler->BusinessInfo = b;
        persist->BusinessesHandlers.push_back(handler);
    }
    auto* managers = GameObject::Create("Managers", root);
    for (const auto& m : design.Data->Managers) {
        auto* o = GameObject::Create(fmt::format("Manager{}", m.Info.ManagerID), managers);
        auto* handler = o->AddComponent<game::ManagerHandler>();
        *handler->ManagerInfo = m.Info;
        persist->ManagersHandler.push_back(handler);
    }

    // Every object wakes before any is enabled: the ledger is registered before the save loads.
    world.ActivateTogether({root, persistObject});
    engine::Debug::Log(fmt::format("Game scene: {} businesses, {} managers", design.Data->Businesses.size(),
                                   design.Data->Managers.size()));
}

}  // namespace scene
