#pragma once
// The store: gem and cash packs, and free cash for a video. Several pieces of the game open it
// directly. Its tabs switch pages through AdsManager; the tab whose page shows stands out.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/widgets/Image.h"
#include "game/ui/DialogPanel.h"

namespace game {

class StoreDialog : public DialogPanel {
public:
    // The faces of the two tabs and the pages they open.
    engine::Ref<engine::Image> gemsTabFace;
    engine::Ref<engine::Image> cashTabFace;
    engine::Ref<engine::GameObject> gemsPage;
    engine::Ref<engine::GameObject> cashPage;
    engine::Color selectedColor{255, 255, 255};
    engine::Color unselectedColor{255, 255, 255};

protected:
    void LateUpdate() override;
};

}  // namespace game
