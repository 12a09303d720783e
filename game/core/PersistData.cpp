#include "game/core/PersistData.h"

#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/widgets/Text.h"
#include "game/business/BusinessHandler.h"
#include "game/business/ManagerHandler.h"
#include "game/core/GameHandler.h"
#include "game/core/IdleEarnings.h"
#include "game/core/MoneyFormat.h"
#include "game/core/SaveFileStore.h"
#include "game/screen/AchievementHandler.h"

namespace game {

PersistData* PersistData::instance = nullptr;
engine::OwnedEvent<PersistData> PersistData::OnloadDataComplete;

PersistData::PersistData() = default;
PersistData::~PersistData() = default;

void PersistData::Awake() {
    GameFilePath = engine::Application::persistentDataPath().string() + "/userData";
    GameFileName = "/myGameData.dat";
    _store = std::make_unique<SaveFileStore>(GameFilePath, GameFileName);

    if (!instance) {
        instance = this;
        gameObject()->DontDestroyOnLoad();
    } else {
        engine::GameObject::Destroy(gameObject());
    }

    // The record lists stay in step with the component lists: the restore walks both by one
    // position. An entry whose component is already gone is dropped from both.
    auto collect = [](auto& handlers, auto& records, auto info, std::string_view what) {
        const std::size_t before = handlers.size();
        std::erase_if(handlers, [](const auto& h) { return !h; });
        if (handlers.size() != before) {
            engine::Debug::LogWarning(fmt::format("Save: {} of the scene's {} no longer exist; left out",
                                                  before - handlers.size(), what));
        }
        records.clear();
        for (const auto& h : handlers) records.push_back(info(*h));
    };
    collect(BusinessesHandlers, Businesses, [](BusinessHandler& h) { return h.BusinessInfo; }, "businesses");
    collect(ManagersHandler, Managers, [](ManagerHandler& m) { return m.ManagerInfo; }, "managers");
    collect(AchievementHandler, Achievements, [](game::AchievementHandler& a) { return a.AchievmentInfo; },
            "achievements");
}

void PersistData::OnDestroy() {
    if (instance == this) instance = nullptr;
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
        if (instance) instance->Save();
    }
}

void PersistData::OnApplicationFocus(bool focused) {
    if (focused && gamePaused) {
        gamePaused = false;
        if (instance) instance->Load();
    }
}

void PersistData::CollectDataToSave() {
    GameData->TimeStamp = DateTime::Now();
    if (GameHandler* ledger = GameHandler::instance) {
        GameData->CurrentBalance = ledger->CurrentBalance();
        GameData->TotalGems = ledger->TotalGems();
    }
}

bool PersistData::Save() {
    // Before the first load the scene holds the designer's values and the ledger zeros: writing
    // them would replace the player's save.
    if (!GameData || !HoldsWorld(*GameData)) {
        engine::Debug::LogError("Save: nothing was loaded yet; the save file is left as it is");
        return false;
    }
    CollectDataToSave();
    GameData->Businesses = Businesses;
    GameData->Managers = Managers;
    GameData->Achievements = Achievements;
    const bool ok = _store->Save(*GameData);
    if (ok) {
        engine::Debug::Log(fmt::format("Save: written with balance {}, {} gems, time stamp {}",
                                       MoneyFormat::Default(GameData->CurrentBalance), GameData->TotalGems,
                                       GameData->TimeStamp.ToString()));
    }
    return ok;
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
    SaveLoadResult loaded = _store->Load();
    if (loaded.Data) {
        GameData = loaded.Data;
        FillUpgrades(*GameData);
        _lastLoad.source = loaded.Source == SaveSource::Backup ? "backup" : "save file";
    } else {
        GameData = CreateDefaultGameData();
        _lastLoad.source = "new game";
    }
    const double idle = DateTime::SecondsBetween(GameData->TimeStamp, DateTime::Now());
    const double amount = LoadBusinesses(idle);
    UpdateGameData(amount);
    LoadAchievements();
    _lastLoad.idleSeconds = idle;
    _lastLoad.idleAmount = amount;
    engine::Debug::Log(fmt::format("Save: loaded from {}; away {:.1f} s, idle earnings {}", _lastLoad.source, idle,
                                   MoneyFormat::Default(amount)));
    if (idle >= kWelcomeBackSeconds && amount > 0.0) {
        if (auto* screen = engine::Services::Get<WelcomeBackScreen>()) {
            screen->WelcomeBack(idle, amount);
        } else {
            engine::Debug::Log("Save: no main screen to show the welcome-back dialog");
        }
    }
    OnloadDataComplete.Invoke();
}

double PersistData::LoadBusinesses(double idleTime) {
    const auto& saved = GameData->Businesses;
    RestoreByPosition(saved.size(),
                      {[this] { return BusinessesHandlers.size(); },
                       [this](size_t p) { return BusinessesHandlers[p].IsAlive(); },
                       [this](size_t p) {
                           BusinessesHandlers.erase(BusinessesHandlers.begin() + static_cast<std::ptrdiff_t>(p));
                           Businesses.erase(Businesses.begin() + static_cast<std::ptrdiff_t>(p));
                       },
                       [&](size_t s, size_t p) {
                           if (saved[s]) CopyBusinessValues(*saved[s], *BusinessesHandlers[p]->BusinessInfo);
                       }},
                      "businesses");
    LoadManagers();
    const double total = ApplyIdleEarnings(Businesses, Managers, idleTime);
    for (const auto& h : BusinessesHandlers)
        if (BusinessHandler* b = h.Get()) SetBusinessTexts(*b);
    return total;
}

void PersistData::SetBusinessTexts(const BusinessHandler& handler) const {
    const BusinessModel& b = *handler.BusinessInfo;
    auto set = [&](const char* path, const std::string& text) {
        if (engine::GameObject* o = handler.gameObject()->Find(path)) {
            if (auto* t = o->GetComponent<engine::Text>()) t->SetText(text);
        }
    };
    set("PurchasePanel/BuyBusinessButton/StoreNameText", "Unlock \"" + b.Name.value_or("") + "\"");
    const float power = std::pow(b.CostMultiplier, static_cast<float>(b.BusinessCount));
    set("PurchasePanel/BuyBusinessButton/StoreCostText", MoneyFormat::Default(b.BaseCost * power));
    set("PurchasedPanel/BigPanel/ProgressBar/NextProfitText",
        MoneyFormat::Default(b.BaseProfit * static_cast<double>(b.BusinessCount)));
}

void PersistData::LoadManagers() {
    const auto& saved = GameData->Managers;
    RestoreByPosition(saved.size(),
                      {[this] { return ManagersHandler.size(); },
                       [this](size_t p) { return ManagersHandler[p].IsAlive(); },
                       [this](size_t p) {
                           ManagersHandler.erase(ManagersHandler.begin() + static_cast<std::ptrdiff_t>(p));
                           Managers.erase(Managers.begin() + static_cast<std::ptrdiff_t>(p));
                       },
                       [&](size_t s, size_t p) {
                           if (!saved[s]) return;
                           CopyManagerValues(*saved[s], *ManagersHandler[p]->ManagerInfo);
                           ManagersHandler[p]->SetManagerUI();
                       }},
                      "managers");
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
    const auto& saved = GameData->Achievements;
    RestoreByPosition(saved.size(),
                      {[this] { return AchievementHandler.size(); },
                       [this](size_t p) { return AchievementHandler[p].IsAlive(); },
                       [this](size_t p) {
                           AchievementHandler.erase(AchievementHandler.begin() + static_cast<std::ptrdiff_t>(p));
                           Achievements.erase(Achievements.begin() + static_cast<std::ptrdiff_t>(p));
                       },
                       [&](size_t s, size_t p) {
                           if (saved[s]) CopyAchievementFlags(*saved[s], *AchievementHandler[p]->AchievmentInfo);
                       }},
                      "achievements");
}

}  // namespace game
