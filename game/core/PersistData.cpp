#include "game/core/PersistData.h"

#include <string_view>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/core/GameHandler.h"
#include "game/core/IdleEarnings.h"
#include "game/core/MoneyFormat.h"
#include "game/core/RecordFields.h"
#include "game/core/SaveFileStore.h"
#include "game/core/SavedRecordOwner.h"
#include "game/core/SaveWriter.h"

namespace game {

engine::OwnedEvent<PersistData> PersistData::OnloadDataComplete;

PersistData::PersistData() = default;
PersistData::~PersistData() = default;

void PersistData::Awake() {
    GameFilePath = engine::Application::persistentDataPath().string() + "/userData";
    GameFileName = "/myGameData.dat";
    _store = std::make_shared<SaveFileStore>(GameFilePath, GameFileName);
    // The worker shares the store, so that a write left behind at the end still has it.
    _writer = std::make_unique<SaveWriter>(
        [store = _store](const std::vector<uint8_t>& bytes) { return store->SaveEncoded(bytes); });

    if (!instance) {
        engine::Services::Refer(*this);
        gameObject()->DontDestroyOnLoad();
    } else {
        engine::GameObject::Destroy(gameObject());
    }

    // The record lists stay in step with the component lists: the restore walks both by one
    // position. An entry whose component is already gone keeps its place (with no record) until
    // the load, so that it takes its own saved record out of the walk and no other.
    auto collect = [](const auto& handlers, auto& records, auto owner, std::string_view what) {
        using Owner = decltype(owner);
        records.clear();
        if (!handlers.empty() && !Owner::Registered()) {
            engine::Debug::LogError(
                "Save: nothing says how to reach the records of the {}; they are not saved", what);
        }
        std::size_t gone = 0;
        for (const auto& h : handlers) {
            records.push_back(Owner::RecordOf(h));
            if (!records.back()) ++gone;
        }
        if (gone > 0) {
            engine::Debug::LogWarning(
                "Save: {} of the scene's {} no longer exist; their saved records are kept", gone, what);
        }
    };
    collect(BusinessesHandlers, Businesses, SavedRecordOwner<BusinessHandler, BusinessModel>{}, "businesses");
    collect(ManagersHandler, Managers, SavedRecordOwner<ManagerHandler, ManagerModel>{}, "managers");
    collect(AchievementHandler, Achievements, SavedRecordOwner<game::AchievementHandler, AchievementModel>{},
            "achievements");
}

void PersistData::OnDestroy() {
    engine::Services::ResetIf(this);
}

void PersistData::OnEnable() {
    if (instance) instance->Load();
}

void PersistData::OnDisable() {
    if (instance) instance->Save();
}

void PersistData::OnApplicationPause(bool paused) {
    if (paused && !gamePaused) {
        gamePaused = true;
        _pausedAt = DateTime::Now();
        _pausedBoot = BootNow();
        // Only a failure with something to save leaves memory ahead of the file.
        if (instance) _unsavedAtPause = !instance->Save() && instance->GameData;
    }
}

void PersistData::OnApplicationFocus(bool focused) {
    if (focused && gamePaused) {
        gamePaused = false;
        if (!instance) return;
        if (_unsavedAtPause) {
            // A load would replace what the failed save could not keep with the older file.
            engine::Debug::LogWarning(
                "Save: the save at pause failed; going on from memory, and the next save tries again");
            _unsavedAtPause = false;
            return;
        }
        instance->Load();
    }
}

void PersistData::CollectDataToSave() {
    GameData->TimeStamp = gamePaused ? _pausedAt : DateTime::Now();
    const std::optional<engine::BootTime> boot = gamePaused ? _pausedBoot : BootNow();
    GameData->BootId = boot ? std::optional<std::string>(boot->Id) : std::nullopt;
    GameData->BootSeconds = boot ? boot->Seconds : 0.0;
    if (GameHandler* ledger = GameHandler::instance) {
        GameData->CurrentBalance = ledger->CurrentBalance();
        GameData->TotalGems = ledger->TotalGems();
    }
}

bool PersistData::Save() {
    return SaveAndWait(kSaveWaitLimit);
}

std::optional<std::vector<uint8_t>> PersistData::EncodeForSave() {
    // Before the first load the scene holds the designer's values and the ledger zeros: writing
    // them would replace the player's save.
    if (!GameData || !HoldsWorld(*GameData)) {
        engine::Debug::LogError("Save: nothing was loaded yet; the save file is left as it is");
        return std::nullopt;
    }
    CollectDataToSave();
    GameData->Businesses = _businessesToSave;
    GameData->Managers = _managersToSave;
    GameData->Achievements = _achievementsToSave;
    try {
        return SaveCodec::Encode(*GameData);
    } catch (const std::exception& e) {
        engine::Debug::LogError("Save: the game cannot be saved: {}", e.what());
        return std::nullopt;
    }
}

bool PersistData::SaveAndWait(std::chrono::milliseconds limit) {
    auto bytes = EncodeForSave();
    if (!bytes || !_writer) return false;
    const bool ok = _writer->WaitFor(_writer->Submit(std::move(*bytes)), limit);
    if (ok) {
        engine::Debug::Log("Save: written with balance {}, {} gems, time stamp {}",
                           MoneyFormat::Default(GameData->CurrentBalance), GameData->TotalGems,
                           GameData->TimeStamp.ToString());
    } else {
        engine::Debug::LogError(
            "Save: the save is not on the disk (see above, or not written within {} s); the next save tries "
            "again",
            std::chrono::duration<double>(limit).count());
    }
    return ok;
}

bool PersistData::SaveInBackground() {
    auto bytes = EncodeForSave();
    if (!bytes || !_writer) return false;
    _writer->Submit(std::move(*bytes));
    return true;
}

std::shared_ptr<GameDataModel> PersistData::CreateDefaultGameData() {
    auto data = game::CreateDefaultGameData(Businesses, Managers, Achievements, DateTime::Now());
    FillUpgrades(*data);
    return data;
}

void PersistData::FillUpgrades(GameDataModel& data) const {
    if (data.Upgrades || DesignerUpgrades.empty()) return;
    std::vector<std::shared_ptr<UpgradeModel>> offers;
    for (const auto& u : DesignerUpgrades) offers.push_back(std::make_shared<UpgradeModel>(u));
    data.Upgrades = std::move(offers);
}

void PersistData::Load() {
    // GameData is only ever replaced by a whole record (the save's or a new game), so a save
    // never writes the empty record of a load that went wrong half-way.
    // A write still under way finishes first: the load reads what it wrote.
    if (_writer && !_writer->WaitIdle(kSaveWaitLimit))
        engine::Debug::LogWarning("Save: a save is still being written; loading what is on the disk");
    SaveLoadResult loaded = _store->Load();
    if (loaded.Source == SaveSource::Unreadable) {
        // Nothing replaces a save that holds progress but cannot be read: a game already going on
        // goes on from memory (its saves do not replace that file either); a start has no game.
        _saveRefusal = loaded.Problem;
        _lastLoad.source = "unreadable";
        if (GameData) engine::Debug::LogWarning("Save: going on from memory");
        return;
    }
    _saveRefusal.reset();
    if (loaded.Data) {
        GameData = loaded.Data;
        FillUpgrades(*GameData);
        _lastLoad.source = loaded.Source == SaveSource::Backup ? "backup" : "save file";
    } else {
        GameData = CreateDefaultGameData();
        _lastLoad.source = "new game";
    }
    const ClockReadings readings{DateTime::SecondsBetween(GameData->TimeStamp, DateTime::Now()),
                                 BootSecondsSince(*GameData, BootNow())};
    const TimeAway away = CountTimeAway(readings, GameData->ClockSetBackSeconds, GameData->ClockAheadSeconds);
    GameData->ClockSetBackSeconds = away.ClockSetBackSeconds;
    GameData->ClockAheadSeconds = away.ClockAheadSeconds;
    const double idle = away.PaidSeconds;
    const double amount = LoadBusinesses(idle);
    UpdateGameData(amount);
    LoadAchievements();
    _lastLoad.idleSeconds = idle;
    _lastLoad.onTheBootClock = away.OnTheBootClock;
    _lastLoad.idleAmount = amount;
    engine::Debug::Log("Save: loaded from {}; away {:.1f} s ({}), idle earnings {}", _lastLoad.source, idle,
                       away.OnTheBootClock ? "boot clock" : "date", MoneyFormat::Default(amount));
    if (idle >= kWelcomeBackSeconds && amount > 0.0) {
        if (auto* screen = engine::Services::Get<WelcomeBackScreen>()) {
            screen->WelcomeBack(idle, amount);
        } else {
            engine::Debug::Log("Save: no main screen to show the welcome-back dialog");
        }
    }
    OnloadDataComplete.Invoke();
}

std::optional<engine::BootTime> PersistData::BootNow() {
    if (const auto* clock = engine::Services::Get<engine::BootClock>()) return clock->Now();
    return std::nullopt;
}

namespace {

int32_t IdOf(const BusinessModel& b) {
    return b.Id;
}
int32_t IdOf(const ManagerModel& m) {
    return m.ManagerID;
}
int32_t IdOf(const AchievementModel& a) {
    return a.AchievementID;
}

// Restores one saved list into a scene list (components and their records, in step) and returns
// the list the next save writes. Each saved record's values go into the component's record at its
// position; `restored` is told of each component whose record took saved values.
template <class Model, class Handler, class Restored>
std::vector<std::shared_ptr<Model>> RestoreList(const std::vector<std::shared_ptr<Model>>& saved,
                                                std::vector<engine::Ref<Handler>>& handlers,
                                                std::vector<std::shared_ptr<Model>>& records,
                                                Restored restored, std::string_view what) {
    std::vector<std::shared_ptr<Model>> toSave;
    auto removeAt = [&](size_t p) {
        handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(p));
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(p));
    };
    PositionalRestore scene{
        [&] { return handlers.size(); },
        [&](size_t p) { return handlers[p].IsAlive(); },
        removeAt,
        [&](size_t s, size_t p) {
            if (saved[s] && records[p]) {
                CopySavedValues(*saved[s], *records[p]);
                restored(handlers[p]);
            }
            toSave.push_back(records[p]);
        },
        // A save written while the entry was already gone has no record for it: its record at
        // this place is the next live entry's own (the designer's ids do not change).
        [&](size_t s, size_t p) {
            for (size_t q = p + 1; q < handlers.size(); ++q) {
                if (handlers[q].IsAlive())
                    return !saved[s] || !records[q] || IdOf(*saved[s]) != IdOf(*records[q]);
            }
            return true;
        },
        [&](size_t s) {
            if (saved[s]) toSave.push_back(saved[s]);
        },
    };
    const PositionalRestoreReport report = RestoreByPosition(saved.size(), scene, what);
    // Past the save's end: entries new in the scene data, and gone ones to drop.
    for (size_t p = report.EndPosition; p < handlers.size();) {
        if (!handlers[p].IsAlive()) {
            removeAt(p);
            continue;
        }
        toSave.push_back(records[p]);
        ++p;
    }
    return toSave;
}

}  // namespace

double PersistData::LoadBusinesses(double idleTime) {
    using Owner = SavedRecordOwner<BusinessHandler, BusinessModel>;
    _businessesToSave = RestoreList(
        GameData->Businesses, BusinessesHandlers, Businesses, [](const auto&) {}, "businesses");
    LoadManagers();
    const double total = ApplyIdleEarnings(Businesses, Managers, idleTime);
    for (const auto& h : BusinessesHandlers)
        if (h.IsAlive()) Owner::Restored(h);
    return total;
}

void PersistData::LoadManagers() {
    _managersToSave = RestoreList(GameData->Managers, ManagersHandler, Managers,
                                  SavedRecordOwner<ManagerHandler, ManagerModel>::Restored, "managers");
}

void PersistData::UpdateGameData(double idleAmount) {
    GameHandler* ledger = GameHandler::instance;
    if (!ledger) {
        engine::Debug::LogError("Save: no ledger in the scene; the saved balance cannot be restored");
        return;
    }
    ledger->SetGems(GameData->TotalGems);
    ledger->SetBalance(GameData->CurrentBalance);
    ledger->AddToBalance(idleAmount);
}

void PersistData::LoadAchievements() {
    _achievementsToSave =
        RestoreList(GameData->Achievements, AchievementHandler, Achievements,
                    SavedRecordOwner<game::AchievementHandler, AchievementModel>::Restored, "achievements");
}

}  // namespace game
