#pragma once
// The desktop play-games service's record in the data folder (play-games.json): whether the
// player stays signed in, the player's best scores on each leaderboard with their dates, and the
// achievements with their progress and dates. It is written crash-safe and carries a version and
// a checksum. Reading is bounded and checks every value; a file that fails any check is moved
// aside and logged, and the service starts a fresh record beside it. A file that is there but
// cannot be read (its permissions, an I/O error) is no damage: it is left as it is, and nothing
// is written over it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PlayGamesService.h"

namespace platform {

struct PlayGamesRecord {
    struct Board {
        std::string id;
        std::vector<LeaderboardScore> scores;  // best first, no two alike
        bool operator==(const Board&) const = default;
    };
    bool signedIn = false;  // signed in, and not signed out since
    std::vector<Board> leaderboards;
    std::vector<AchievementProgress> achievements;
    bool operator==(const PlayGamesRecord&) const = default;
};

class PlayGamesFile {
public:
    static constexpr std::string_view kFileName = "play-games.json";
    static constexpr int kVersion = 1;
    static constexpr std::size_t kMaxBytes = 256u << 10;
    static constexpr std::size_t kMaxLeaderboards = 16;
    static constexpr std::size_t kKeptScores = 10;
    static constexpr std::size_t kMaxAchievements = 256;
    static constexpr std::size_t kMaxIdBytes = 64;
    static constexpr int64_t kLatestTime = 253402300799;  // the end of the year 9999

    explicit PlayGamesFile(std::filesystem::path file);
    const std::filesystem::path& Path() const { return _file; }

    struct Loaded {
        PlayGamesRecord record;
        // The file was there and refused: why, and where it was moved (empty if it could not be).
        std::optional<std::string> problem;
        std::filesystem::path keptAs;
        // It is there but cannot be read: it must not be written over.
        bool unreadable = false;
    };
    // No file is a fresh record.
    Loaded Load() const;
    // The error text when the file cannot be written; it is then as it was.
    std::optional<std::string> Save(const PlayGamesRecord& record) const;

    static std::string Encode(const PlayGamesRecord& record);
    struct Decoded {
        PlayGamesRecord record;
        std::string error;  // empty when it is good
    };
    static Decoded Decode(std::string_view text);
    // A leaderboard's or an achievement's identifier as the file holds it: 1 to kMaxIdBytes
    // letters, digits, '.', '_' or '-'.
    static bool ValidId(std::string_view id);

private:
    std::filesystem::path _file;
};

}  // namespace platform
