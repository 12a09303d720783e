/*
 * Drives the game from inside the world: Update decides when to act, and Act makes one pass over
 * the businesses, then over the world's components. Nothing is remembered between passes, so what
 * cannot be paid for now is simply tried again later. Funds are checked right before each
 * purchase, so the order of the steps is the spending priority: upgrades, one store, then
 * managers.
 */
#include "app/ScriptedPlayer.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/World.h"
#include "game/business/BusinessHandler.h"
#include "game/business/ManagerHandler.h"
#include "game/business/ManagerUI.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"
#include "game/screen/AchievementUI.h"

namespace app {

void ScriptedPlayer::Update() {
    _sinceAct += engine::Time::DeltaTime();
    if (_sinceAct < kActEverySeconds) return;
    // The excess is dropped, so a long frame gives one pass, not several to catch up.
    _sinceAct = 0.0f;
    // Acts in the first 10 s of every 45 s of game time: at 50 s the remainder is 5 and it plays,
    // at 100 s it is 10 and it rests.
    if (std::fmod(engine::Time::GameTime(), kPlaySeconds + kRestSeconds) < kPlaySeconds) Act();
}

void ScriptedPlayer::Act() {
    game::PersistData* persist = game::PersistData::instance;
    game::GameHandler* ledger = game::GameHandler::instance;
    if (!persist || !ledger || !persist->GameData) return;

    game::BusinessHandler* cheapest = nullptr;
    for (const auto& ref : persist->BusinessesHandlers) {
        game::BusinessHandler* b = ref.Get();
        if (!b) continue;
        const game::BusinessModel& m = *b->BusinessInfo;
        const game::ManagerModel* manager = b->ManagerRecord();
        // A missing manager record counts as not hired.
        if (m.CollectProfit && !(manager && manager->ManagerUnlocked)) b->CollectEarning();
        if (m.BusinessCount > 0 && !b->timerRunning()) b->StartTimer();
        if (m.BusinessCount > 0 && !m.UpgradeUnlocked && ledger->CanBuy(b->Upgrade()->Cost))
            b->UnlockUpgrade();
        // On equal costs the earlier business stays chosen.
        if (!cheapest || b->NextStoreCost() < cheapest->NextStoreCost()) cheapest = b;
    }
    if (cheapest && ledger->CanBuy(cheapest->NextStoreCost())) cheapest->BuyStore();

    for (engine::Component* c : engine::World::Current()->allComponents()) {
        if (auto* row = dynamic_cast<game::ManagerUI*>(c)) {
            auto* handler =
                row->gameObject() ? row->gameObject()->GetComponent<game::ManagerHandler>() : nullptr;
            const auto& info = handler ? handler->ManagerInfo : row->manager;
            if (!info || !handler || !handler->Business() ||
                handler->Business()->BusinessInfo->BusinessCount < 1)
                continue;
            // The step to buy next: 0 while the manager is locked at level 0, 1 once unlocked, 3
            // when unlocked at level 2.
            const size_t next =
                static_cast<size_t>(info->ManagerUpgradeLevel) + (info->ManagerUnlocked ? 1 : 0);
            // Past the last step, nothing is left to buy.
            if (next >= row->_upgrades.size()) continue;
            const game::UpgradeManagers& step = row->_upgrades[next];
            const bool affordable = step._buy == game::_buyType::Cash
                                        ? ledger->CanBuy(step.price)
                                        : ledger->CanGemsBuy(game::ManagerUI::GemPrice(step.price));
            if (affordable) row->UnlockManager();
        } else if (auto* award = dynamic_cast<game::AchievementUI*>(c)) {
            if (award->achievement && award->achievement->IsUnlocked && !award->achievement->IsCollected)
                award->CollectAchievement();
        }
    }
}

}  // namespace app
