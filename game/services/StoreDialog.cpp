#include "game/services/StoreDialog.h"

namespace game {

namespace {
void Light(engine::Image* face, const engine::GameObject* page, engine::Color on, engine::Color off) {
    if (!face || !page) return;
    const engine::Color want = page->activeSelf() ? on : off;
    if (face->color != want) face->color = want;
}
}  // namespace

void StoreDialog::LateUpdate() {
    // The page follows the tab pressed (AdsManager switches it); the faces follow the page.
    Light(gemsTabFace.Get(), gemsPage.Get(), selectedColor, unselectedColor);
    Light(cashTabFace.Get(), cashPage.Get(), selectedColor, unselectedColor);
}

}  // namespace game
