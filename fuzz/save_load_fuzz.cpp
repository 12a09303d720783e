// Feeds arbitrary bytes to the whole load of a save into the game scene: the bytes after a header
// become the payload of a save file with a valid header and checksum, so that every mutation
// reaches the records the scene restores. The game must start (from the save, or a new game when
// the save is refused), play, pause, load again and close without a crash, with a balance and gems
// a player can have, and what it saved must load again. Half of the mutations are made on the
// decoded records (a field set to an extreme: 0, -1, the largest value, NaN, infinity ...), since
// a byte flip inside a payload mostly breaks the record structure rather than reaching a value.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include "engine/Debug.h"
#include "fuzz/SceneLoad.h"
#include "game/core/SaveCodec.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

template <class T>
T Extreme(std::minstd_rand& rng) {
    using L = std::numeric_limits<T>;
    if constexpr (std::is_floating_point_v<T>) {
        const T values[] = {T(0),          -T(0),          T(-1),          T(1),           T(0.25),
                            T(1e-30),      T(1e30),        -T(1e30),       L::max(),       L::lowest(),
                            L::infinity(), -L::infinity(), L::quiet_NaN(), L::denorm_min()};
        return values[rng() % std::size(values)];
    } else {
        const T values[] = {T(0), T(-1), T(1), T(3), T(4), T(25), T(1000), L::max(), L::min()};
        return values[rng() % std::size(values)];
    }
}

// Sets one field of one record of the decoded save to an extreme value.
void MutateOneField(game::GameDataModel& g, std::minstd_rand& rng) {
    auto pick = [&](auto& list) { return list.empty() ? nullptr : list[rng() % list.size()].get(); };
    switch (rng() % 5) {
        case 0:
            switch (rng() % 4) {
                case 0:
                    g.CurrentBalance = Extreme<double>(rng);
                    break;
                case 1:
                    g.TotalBalance = Extreme<double>(rng);
                    break;
                case 2:
                    g.TotalGems = Extreme<int32_t>(rng);
                    break;
                default:
                    g.TimeStamp.LocalTicks += static_cast<int64_t>(Extreme<int32_t>(rng)) * 10'000'000;
                    break;
            }
            break;
        case 1:
            if (game::BusinessModel* b = pick(g.Businesses)) {
                switch (rng() % 11) {
                    case 0:
                        b->BusinessCount = Extreme<int32_t>(rng);
                        break;
                    case 1:
                        b->BaseCost = Extreme<double>(rng);
                        break;
                    case 2:
                        b->BaseProfit = Extreme<double>(rng);
                        break;
                    case 3:
                        b->ProfitMultiplier = Extreme<double>(rng);
                        break;
                    case 4:
                        b->TimerInSeconds = Extreme<float>(rng);
                        break;
                    case 5:
                        b->TimerCurrent = Extreme<float>(rng);
                        break;
                    case 6:
                        b->CostMultiplier = Extreme<float>(rng);
                        break;
                    case 7:
                        b->TimerDivision = Extreme<int32_t>(rng);
                        break;
                    case 8:
                        b->CollectProfit = !b->CollectProfit;
                        break;
                    case 9:
                        b->Id = Extreme<int32_t>(rng);
                        break;
                    default:
                        b->ManagerID = Extreme<int32_t>(rng);
                        break;
                }
            }
            break;
        case 2:
            if (game::ManagerModel* m = pick(g.Managers)) {
                switch (rng() % 4) {
                    case 0:
                        m->ManagerUpgradeLevel = Extreme<int32_t>(rng);
                        break;
                    case 1:
                        m->ProfitMultiplier = Extreme<float>(rng);
                        break;
                    case 2:
                        m->ManagerUnlocked = !m->ManagerUnlocked;
                        break;
                    default:
                        m->BusinessId = Extreme<int32_t>(rng);
                        break;
                }
            }
            break;
        case 3:
            if (game::AchievementModel* a = pick(g.Achievements)) {
                switch (rng() % 4) {
                    case 0:
                        a->Quantity = Extreme<int32_t>(rng);
                        break;
                    case 1:
                        a->AmountEarned = Extreme<double>(rng);
                        break;
                    case 2:
                        a->GemsReward = Extreme<int32_t>(rng);
                        break;
                    default:
                        a->CashReward = Extreme<double>(rng);
                        break;
                }
            }
            break;
        default:
            if (g.Upgrades) {
                if (game::UpgradeModel* u = pick(*g.Upgrades)) u->Cost = Extreme<double>(rng);
            }
            break;
    }
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    std::minstd_rand rng(seed);
    if (rng() % 2 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    const std::span<const uint8_t> bytes(data, size);
    const std::span<const uint8_t> payload =
        size >= game::SaveCodec::HeaderSize ? bytes.subspan(game::SaveCodec::HeaderSize) : bytes;
    game::SaveDecodeResult decoded = game::SaveCodec::DecodePayload(payload);
    // A payload that does not decode, or holds a value the range checks refuse, gets byte mutations.
    if (!decoded.Ok()) return LLVMFuzzerMutate(data, size, maxSize);
    MutateOneField(*decoded.Data, rng);
    const std::vector<uint8_t> out = game::SaveCodec::Encode(*decoded.Data);
    if (out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, out.data(), out.size());
    return out.size();
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    // A line per load and per save would be most of the run's time.
    engine::Debug::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const std::span<const uint8_t> payload =
        size >= game::SaveCodec::HeaderSize ? bytes.subspan(game::SaveCodec::HeaderSize) : bytes;
    const std::vector<uint8_t> file = game::SaveCodec::WrapPayload(payload);

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mm_save_load_fuzz_" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    const fuzz::SceneLoadOutcome outcome = fuzz::LoadSaveIntoScene(file, folder);
    std::filesystem::remove_all(folder, ec);
    if (!outcome.Sound()) __builtin_trap();
    return 0;
}
