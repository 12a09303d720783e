#pragma once
// Keeps the game state in the save file: written when the app is paused or the component
// is deactivated (which includes quitting), read when it is activated and whenever the app
// regains focus after a pause. Every read pays what the managed businesses earned while
// the game was not running and, after at least a minute away, asks the main screen to
// welcome the player back. It also holds the scene's lists of business, manager and
// achievement components, by which other code reaches all of them.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/BootClock.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Services.h"
#include "game/core/GameRecords.h"

namespace game {

class BusinessHandler;
class ManagerHandler;
class AchievementHandler;
class SaveFileStore;
class SaveWriter;

// The main screen's part in a load: the welcome-back dialog. Reached through engine::Services.
class WelcomeBackScreen {
public:
    virtual ~WelcomeBackScreen() = default;
    virtual void WelcomeBack(double diffInSeconds, double idleAmount) = 0;
};

class PersistData : public engine::Component {
public:
    static constexpr double kWelcomeBackSeconds = 60.0;

    static constexpr engine::ServiceName<PersistData> instance{};
    static engine::OwnedEvent<PersistData> OnloadDataComplete;

    PersistData();
    ~PersistData() override;

    std::string GameFilePath;
    std::string GameFileName;
    bool gamePaused = false;
    std::shared_ptr<GameDataModel> GameData;

    std::vector<engine::Ref<BusinessHandler>> BusinessesHandlers;
    std::vector<std::shared_ptr<BusinessModel>> Businesses;
    std::vector<engine::Ref<ManagerHandler>> ManagersHandler;
    std::vector<std::shared_ptr<ManagerModel>> Managers;
    std::vector<engine::Ref<game::AchievementHandler>> AchievementHandler;
    std::vector<std::shared_ptr<AchievementModel>> Achievements;
    // The designer's business upgrades: a new game's offers (and those of a save made before
    // the game had upgrades).
    std::vector<UpgradeModel> DesignerUpgrades;

    // How long a save that waits for its write (pause, quit) waits at most.
    static constexpr std::chrono::milliseconds kSaveWaitLimit{3000};

    // Writes the save file; false when it could not be written (logged; the previous save
    // stays loadable and the next save tries again) or when nothing has been loaded yet.
    bool Save();
    // Save now and wait for the write, at most `limit`: what quitting (and a quit signal) calls.
    // The state is encoded at once; false when the write failed or is not done in time.
    bool SaveAndWait(std::chrono::milliseconds limit);
    // Encodes the state now and writes it on the save worker; the frame does not wait. False
    // when nothing has been loaded yet.
    bool SaveInBackground();
    // Set when the save could not be read at all (Unreadable): the file and the reason. The game
    // is then not played, so that nothing is saved over it.
    const std::optional<std::string>& SaveRefusal() const { return _saveRefusal; }
    void Load();
    void CollectDataToSave();
    double LoadBusinesses(double idleTime);
    void UpdateGameData(double idleAmount);
    void LoadAchievements();
    void LoadManagers();
    std::shared_ptr<GameDataModel> CreateDefaultGameData();

    // What the last load found, for the log and the headless runner.
    struct LoadReport {
        std::string source;           // "save file", "backup", "new game"
        double idleSeconds = 0.0;     // the time away paid for (a clock set back is not paid twice)
        bool onTheBootClock = false;  // counted within one boot
        double idleAmount = 0.0;
    };
    const LoadReport& lastLoad() const { return _lastLoad; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    void FillUpgrades(GameDataModel& data) const;
    // The state as the next write holds it: null when nothing may be saved.
    std::optional<std::vector<uint8_t>> EncodeForSave();
    std::shared_ptr<SaveFileStore> _store;
    std::unique_ptr<SaveWriter> _writer;
    std::optional<std::string> _saveRefusal;
    LoadReport _lastLoad;
    // The lists the next save writes, by position: the scene's own records, and in between or
    // after them the saved records that no component took (a component gone, or fewer of them in
    // the scene data), written back unchanged so that no progress is lost.
    std::vector<std::shared_ptr<BusinessModel>> _businessesToSave;
    std::vector<std::shared_ptr<ManagerModel>> _managersToSave;
    std::vector<std::shared_ptr<AchievementModel>> _achievementsToSave;
    // The time of the pause: a save while paused (quitting while minimized) keeps it, since
    // nothing ran since.
    DateTime _pausedAt;
    std::optional<engine::BootTime> _pausedBoot;
    // The boot clock's reading, when there is one (engine::BootClock on engine::Services).
    static std::optional<engine::BootTime> BootNow();
    // The save at the pause failed: the state in memory is newer than the file.
    bool _unsavedAtPause = false;
};

}  // namespace game
