#include "game/core/AutoSave.h"

#include "engine/Time.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"

namespace game {

namespace {

// FNV-1a over the values, in list order.
struct Digest {
    uint64_t value = 1469598103934665603ull;
    void Add(int64_t v) {
        for (int i = 0; i < 8; ++i) {
            value ^= static_cast<uint64_t>(v >> (8 * i)) & 0xff;
            value *= 1099511628211ull;
        }
    }
};

}  // namespace

uint64_t AutoSave::RecordsDigest() {
    Digest d;
    const PersistData* persist = PersistData::instance;
    if (!persist) return d.value;
    for (const auto& b : persist->Businesses) {
        if (!b) continue;
        d.Add(b->BusinessCount);
        d.Add(b->UpgradeUnlocked);
    }
    for (const auto& m : persist->Managers) {
        if (!m) continue;
        d.Add(m->ManagerUnlocked);
        d.Add(m->ManagerUpgradeLevel);
    }
    for (const auto& a : persist->Achievements)
        if (a) d.Add(a->IsCollected);
    if (const GameHandler* ledger = GameHandler::instance) d.Add(ledger->TotalGems());
    return d.value;
}

void AutoSave::OnEnable() {
    // A load replaces the records: what it brought (and the time away it paid) is saved soon.
    auto loaded = [this] {
        _digest = RecordsDigest();
        _soonIn = soonSeconds;
    };
    _loaded = PersistData::OnloadDataComplete.Connect(loaded);
    // The first load ran as persistence was enabled, before this component.
    if (PersistData::instance && PersistData::instance->GameData) loaded();
}

void AutoSave::OnDisable() {
    _loaded.Disconnect();
}

void AutoSave::LateUpdate() {
    const PersistData* persist = PersistData::instance;
    // Paused (minimized), the pause has saved and nothing runs; without a loaded game there is
    // nothing that may be saved.
    if (!persist || persist->gamePaused || !persist->GameData) return;
    _sincePlaySaved += engine::Time::UnscaledDeltaTime();

    const uint64_t digest = RecordsDigest();
    if (_digest && *_digest != digest && !_soonIn) _soonIn = soonSeconds;
    _digest = digest;
    if (_soonIn) *_soonIn -= engine::Time::UnscaledDeltaTime();

    if ((_soonIn && *_soonIn <= 0.0) || _sincePlaySaved >= intervalSeconds) SaveNow();
}

void AutoSave::SaveNow() {
    _soonIn.reset();
    _sincePlaySaved = 0.0;
    if (PersistData* persist = PersistData::instance; persist && persist->SaveInBackground()) ++_saves;
}

}  // namespace game
