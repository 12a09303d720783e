/*
 * Copies the source's text only when it differs, and skips missing references.
 */
#include "game/effects/CounterEcho.h"

namespace game {

void CounterEcho::LateUpdate() {
    const engine::Text* from = source.Get();
    engine::Text* to = copy.Get();
    if (from && to && to->text() != from->text()) to->SetText(from->text());
}

}  // namespace game
