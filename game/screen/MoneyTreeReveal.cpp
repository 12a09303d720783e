/*
 * Counts the businesses the player owns and, once there are enough, stores the reveal in the
 * preferences and activates the tree's object. Enabling runs the check at once; the balance and
 * load events are connected only if it fails, and the first check that passes drops both
 * connections.
 */
#include "game/screen/MoneyTreeReveal.h"

#include "engine/PlayerPrefs.h"
#include "game/business/BusinessHandler.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"

namespace game {
namespace {

int OwnedBusinesses() {
    const PersistData* persist = PersistData::instance;
    if (!persist) return 0;
    int owned = 0;
    for (const auto& ref : persist->BusinessesHandlers) {
        const BusinessHandler* b = ref.Get();
        if (b && b->BusinessInfo && b->BusinessInfo->BusinessCount > 0) ++owned;
    }
    return owned;
}

}  // namespace

bool MoneyTreeReveal::Check() {
    const auto& pref = Prefs::showMoneyTree;
    // The stored answer comes first, so a tree revealed once shows again even when the owned count
    // reads low, as with no PersistData instance.
    if (engine::PlayerPrefs::GetString(pref.key, pref.absent) != kYes) {
        if (OwnedBusinesses() < kBusinessesToReveal) return false;
        engine::PlayerPrefs::SetString(pref.key, kYes);
    }
    if (engine::GameObject* o = unlockTree.Get(); o && !o->activeSelf()) o->SetActive(true);
    return true;
}

void MoneyTreeReveal::OnEnable() {
    if (Check()) return;
    // Once revealed there is nothing left to watch: the connections end.
    const auto check = [this] {
        if (Check()) {
            _balanceChanged.Disconnect();
            _loaded.Disconnect();
        }
    };
    _balanceChanged = GameHandler::OnUpdateBalance.Connect(check);
    _loaded = PersistData::OnloadDataComplete.Connect(check);
}

void MoneyTreeReveal::OnDisable() {
    _balanceChanged.Disconnect();
    _loaded.Disconnect();
}

}  // namespace game
