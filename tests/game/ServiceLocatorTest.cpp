// Every service the game reaches goes through engine::Services: a test replaces one there,
// and its ServiceScope brings back what was there before, for each kind the game has.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "engine/widgets/AudioSource.h"
#include "game/audio/SoundCues.h"
#include "game/core/DateTime.h"
#include "game/core/GameHandler.h"
#include "game/services/AdsManager.h"
#include "game/services/RemoteValues.h"

namespace game {
namespace {

// Plays nothing and counts the calls. The count doubles as the returned handle, so handles run 1,
// 2, 3, and each one reads as not playing.
struct SilentAudio : engine::AudioBackend {
    int plays = 0;
    int Play(std::string_view, float, bool) override { return ++plays; }
    void Stop(int) override {}
    bool IsPlaying(int) const override { return false; }
    void SetVolume(int, float) override {}
};

// One kind of service: how a test replaces it, and what the game then reads from it.
struct ServiceCase {
    const char* name;
    // Called inside the inner scope, so whatever it sets on the locator lasts only until that
    // scope closes.
    std::function<void()> replace;
    // Called three times in each test: before the replacement, during it and after the scope. It
    // must give the same text whenever the same service is in place, so a reading may not depend
    // on how often it was taken. Returning text lets one test body compare any kind of service.
    std::function<std::string()> read;
};

void PrintTo(const ServiceCase& c, std::ostream* out) {
    *out << c.name;
}

// Joins four draws into one text, so two equal texts mean that the generator stood at the same
// point in the same sequence.
std::string Draws() {
    std::string out;
    for (int i = 0; i < 4; ++i) out += std::to_string(engine::Random::Range(0, 1000)) + " ";
    return out;
}

// Never set back to zero, so a reader has to compare the count before and after its own cue
// instead of using its value.
int cuesHeard = 0;

const DateTime kNewYear = DateTime::FromLocal(2031, 1, 1, 0, 0, 0, 0);

class ReplacedService : public ::testing::TestWithParam<ServiceCase> {};

TEST_P(ReplacedService, IsReadByTheGameAndComesBackAtTheEndOfTheScope) {
    const ServiceCase& c = GetParam();
    // Catches what the readings themselves leave on the locator, such as a service made on first
    // use. It is declared before the world, so the world is torn down while this scope still
    // holds.
    engine::ServiceScope outer;
    engine::World world{std::make_unique<engine::ManualClock>()};
    const std::string before = c.read();
    std::string replaced;
    {
        // Only the replacement and its reading sit in this scope. The text is kept in a variable
        // outside the block, so it can be compared after the scope has put the earlier service
        // back.
        engine::ServiceScope scope;
        c.replace();
        replaced = c.read();
    }
    EXPECT_NE(replaced, before) << "the replacement is what the game reads";
    EXPECT_EQ(c.read(), before) << "the scope brought back what was there";
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, ReplacedService,
    ::testing::Values(
        ServiceCase{
            "RandomSource", [] { engine::Services::Set(std::make_shared<engine::RandomGenerator>(12345u)); },
            // Which generator the draws come from.
            [] { return std::to_string(reinterpret_cast<std::uintptr_t>(&engine::Random::Shared())); }},
        ServiceCase{
            "WallClock",
            [] {
                engine::Services::Set<WallClock>(
                    std::make_shared<FunctionWallClock>([] { return kNewYear; }));
            },
            [] { return DateTime::Now() == kNewYear ? std::string("new year") : std::string("now"); }},
        ServiceCase{"PreferenceStore",
                    [] {
                        engine::Services::Set<engine::PreferenceStore>(
                            std::make_shared<engine::MemoryPreferenceStore>());
                        // The order matters: the key is written after the memory store is in
                        // place, so it lands there and not in the store that was there before.
                        // Once the scope closes, the key reads "unset" again.
                        engine::PlayerPrefs::SetString("ScopeProbe", "inside");
                    },
                    [] { return engine::PlayerPrefs::GetString("ScopeProbe", "unset"); }},
        ServiceCase{"ProfitMultiplier", [] { AdsManager::OverAllProfitMultiplier = 3.0f; },
                    [] { return std::to_string(static_cast<float>(AdsManager::OverAllProfitMultiplier)); }},
        ServiceCase{"SoundCues",
                    [] {
                        engine::Services::Set<SoundCueHandler>(
                            std::make_shared<SoundCueFunction>([](SoundCue) { ++cuesHeard; }));
                    },
                    [] {
                        // Only a rise during this very call counts as heard. With the counting
                        // handler in place the count goes from, say, 0 to 1; without it the count
                        // stays and the answer is "silent".
                        const int before = cuesHeard;
                        SoundCues::Play(SoundCue::ClickFX);
                        return std::string(cuesHeard > before ? "heard" : "silent");
                    }},
        ServiceCase{
            "RemoteValues",
            [] {
                // The reading is the object's address, so the case passes only if the scope brings
                // back the very same object, not an equal new one.
                engine::Services::Reset<RemoteValues>();
                RemoteValues::Instance();  // a fresh one, made on first use
            },
            [] { return std::to_string(reinterpret_cast<std::uintptr_t>(&RemoteValues::Instance())); }},
        ServiceCase{"AudioBackend",
                    [] { engine::Services::Set<engine::AudioBackend>(std::make_shared<SilentAudio>()); },
                    [] {
                        // The sound goes through an AudioSource, as in play, and not straight to
                        // the backend, so the count shows that the component looks the backend up
                        // on the locator.
                        auto* source =
                            engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
                        source->PlayOneShot("click");
                        auto* audio =
                            dynamic_cast<SilentAudio*>(engine::Services::Get<engine::AudioBackend>());
                        // Any other backend, or none, fails the cast and reads -1. The replacement
                        // has heard one play by now and reads 1.
                        return std::to_string(audio ? audio->plays : -1);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RandomSource, SeedingTheSharedSourceSeedsTheOneOnTheLocator) {
    engine::ServiceScope scope;
    engine::Services::Set(std::make_shared<engine::RandomGenerator>(99u));
    const std::string first = Draws();
    // The first Draws() used up four numbers. Seeding with 99 again rewinds the generator, so the
    // same four come back. Had InitState seeded some other generator, this one would go on with
    // its fifth to eighth numbers.
    engine::Random::InitState(99u);
    EXPECT_EQ(Draws(), first) << "seeding the shared source seeds the one on the locator";
}

// The singletons' `instance` names forward to the locator: the first ledger registers, a
// second does not take over, and the name reads null once the first has gone.
TEST(SingletonName, ForwardsToTheLocator) {
    engine::ServiceScope scope;
    engine::World world{std::make_unique<engine::ManualClock>()};
    EXPECT_EQ(GameHandler::instance, nullptr);
    auto* first = engine::GameObject::Create("Ledger")->AddComponent<GameHandler>();
    auto* second = engine::GameObject::Create("Ledger2")->AddComponent<GameHandler>();
    EXPECT_EQ(GameHandler::instance, first);
    EXPECT_EQ(engine::Services::Get<GameHandler>(), first);
    engine::GameObject::Destroy(first->gameObject());
    world.Step(0.02);
    EXPECT_EQ(GameHandler::instance, nullptr) << "the second never registered";
    // Refer takes a plain reference where Set is given a shared pointer, since this component
    // belongs to its game object.
    engine::Services::Refer(*second);
    EXPECT_EQ(GameHandler::instance, second) << "a test may name its own";
}

}  // namespace
}  // namespace game
