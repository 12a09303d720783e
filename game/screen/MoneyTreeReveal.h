#pragma once
// When the money tree shows, until the tutorial takes this over: it shows once the preference
// "showMoneyTree" reads "Yes", and the game sets that preference when the player owns a second
// business. Checked at every load and balance change (every purchase changes the balance),
// until the tree is out.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

class MoneyTreeReveal : public engine::Component {
public:
    // The object with the UnlockTree component, activated to reveal the tree.
    engine::Ref<engine::GameObject> unlockTree;

    static constexpr int kBusinessesToReveal = 2;

    // The rule itself: true once the tree is (or has just been) revealed.
    bool Check();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ScopedConnection _balanceChanged;
    engine::ScopedConnection _loaded;
};

}  // namespace game
