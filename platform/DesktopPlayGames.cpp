/*
 * Stands in for an online games service with a record on this machine: whether the player stays
 * signed in, the best scores and the achievements. Load reads the record on first use. The methods
 * that change it work on a copy and pass that to Keep, which takes it over only after it is saved,
 * so a failed save leaves memory as it was. Results go through Answer, which posts the callback to
 * the main-thread queue instead of calling it in place.
 */
#include "platform/DesktopPlayGames.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/Debug.h"
#include "engine/Services.h"
#include "platform/MainThreadQueue.h"

namespace platform {
namespace {

constexpr std::string_view kLog = "Play games: ";
// The most read of a name from the system before it is cleaned.
constexpr std::size_t kMaxRawNameBytes = 256;

// The length of the UTF-8 character at the start of `s` and its code point, or 0 when it is
// not a whole, well-formed one.
std::size_t CharacterAt(std::string_view s, char32_t& code) {
    // The text must not be empty; ShownName calls this only while bytes are left.
    const auto b = static_cast<unsigned char>(s[0]);
    std::size_t n = 0;
    if (b < 0x80) {
        code = b;
        return 1;
    }
    if ((b & 0xE0) == 0xC0) {
        n = 2;
        code = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3;
        code = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4;
        code = b & 0x07;
    } else {
        return 0;
    }
    if (s.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) != 0x80) return 0;
        // Each further byte adds six bits: 0xC3 0xA9 starts with 3, and (3 << 6) | 0x29 gives
        // 0xE9, which is é.
        code = (code << 6) | (c & 0x3F);
    }
    // The smallest code point that needs each length, indexed by n. It refuses overlong forms:
    // 0xC0 0xAF decodes to 0x2F, below the 0x80 a two-byte character must reach. Surrogates are no
    // characters in UTF-8 either.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return n;
}

std::optional<std::string> Bounded(const char* raw) {
    // Null and empty both count as no name, so SystemUserName goes on to its next source.
    if (!raw || !*raw) return std::nullopt;
    const std::string_view s(raw);
    // The cut may split a character; ShownName then leaves out the stray bytes.
    return std::string(s.substr(0, kMaxRawNameBytes));
}

}  // namespace

DesktopPlayGames::DesktopPlayGames(const std::filesystem::path& dataFolder)
    : DesktopPlayGames(dataFolder, Options{}) {}

DesktopPlayGames::DesktopPlayGames(const std::filesystem::path& dataFolder, Options options)
    : _file(dataFolder / PlayGamesFile::kFileName), _options(std::move(options)) {
    if (!_options.userName) _options.userName = SystemUserName;
    if (!_options.now) _options.now = SystemSeconds;
}

// Asks the user database for the effective user first, then USER, then LOGNAME.
std::optional<std::string> DesktopPlayGames::SystemUserName() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit, so a fixed size stands in for that and for
    // an unreasonably large one.
    if (size <= 0 || size > (1 << 20)) size = 16384;
    std::string buffer(static_cast<std::size_t>(size), '\0');
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 also when the user has no entry, with found left null, so both are
    // tested. The name points into buffer, and Bounded copies it before buffer is gone.
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        if (auto name = Bounded(found->pw_name)) return name;
    if (auto name = Bounded(std::getenv("USER"))) return name;
    return Bounded(std::getenv("LOGNAME"));
}

int64_t DesktopPlayGames::SystemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::optional<std::string> DesktopPlayGames::ShownName(std::string_view raw) {
    std::string out;
    for (std::size_t i = 0; i < raw.size();) {
        char32_t code = 0;
        const std::size_t n = CharacterAt(raw.substr(i), code);
        if (n == 0) {
            ++i;  // a stray byte: left out
            continue;
        }
        // Covers the ASCII controls, delete, and the controls from 0x80 to 0x9F, which take two
        // bytes in UTF-8.
        const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
        if (!control) {
            // Stops before a character that would not fit whole, so the name is never cut inside
            // one.
            if (out.size() + n > kMaxNameBytes) break;
            out.append(raw.substr(i, n));
        }
        i += n;
    }
    // Trimmed last, because dropped controls and the length cut can leave new spaces at the ends:
    // a space, "Ann", a tab and a space come out as "Ann".
    const auto blank = [](char c) { return c == ' '; };
    while (!out.empty() && blank(out.back())) out.pop_back();
    const auto first = std::find_if_not(out.begin(), out.end(), blank);
    out.erase(out.begin(), first);
    if (out.empty()) return std::nullopt;
    return out;
}

void DesktopPlayGames::Load() const {
    if (_loaded) return;
    // Set before the read, so a file that cannot be read is not tried again in this run and
    // _unreadable stays as found.
    _loaded = true;
    PlayGamesFile::Loaded loaded = _file.Load();
    _record = std::move(loaded.record);
    _unreadable = loaded.unreadable;
}

// Sets only the player's name in memory; remembering the sign-in for the next start is left to
// Authenticate. On failure _player is not touched.
bool DesktopPlayGames::SignInAs(std::string_view why) {
    const std::optional<std::string> raw = _options.userName();
    const std::optional<std::string> name = raw ? ShownName(*raw) : std::nullopt;
    if (!name) {
        engine::Debug::LogWarning("{}the desktop user's name cannot be read: nobody is signed in", kLog);
        return false;
    }
    _player = *name;
    engine::Debug::Log("{}signed in as {} ({})", kLog, _player, why);
    return true;
}

std::optional<std::string> DesktopPlayGames::Keep(PlayGamesRecord next, std::string_view what) {
    std::optional<std::string> error;
    // _record does not hold what is in an unreadable file, so saving it would wipe out the
    // player's old scores.
    if (_unreadable) {
        error = "the play-games file cannot be read, and nothing is written over it";
    } else {
        error = _file.Save(next);
    }
    if (error) {
        engine::Debug::LogError("{}{} is not kept: {}", kLog, what, *error);
        return error;
    }
    _record = std::move(next);
    return std::nullopt;
}

void DesktopPlayGames::Answer(Done done, bool ok) {
    if (!done) return;
    // The queued callback may run after this object is gone. It holds only a weak pointer to
    // _alive, and once that has expired done is dropped without a call.
    std::weak_ptr<int> alive = _alive;
    MainThreadQueue::Post([alive, done = std::move(done), ok] {
        if (!alive.expired()) done(ok);
    });
}

void DesktopPlayGames::Activate() {
    Load();
    // Nobody waits for an answer here. If the name cannot be read, the record still says signed
    // in, and the next start tries again.
    if (_record.signedIn && !IsAuthenticated()) SignInAs("still signed in from the last run");
}

// A silent sign-in succeeds only when the record remembers an earlier one; otherwise the player
// has to ask for it.
void DesktopPlayGames::Authenticate(SignIn how, Done done) {
    Load();
    if (IsAuthenticated()) return Answer(std::move(done), true);
    if (how == SignIn::Silent && !_record.signedIn) {
        engine::Debug::Log("{}nobody is signed in, and a quiet sign-in asks nobody", kLog);
        return Answer(std::move(done), false);
    }
    if (!SignInAs(how == SignIn::Silent ? "quietly" : "asked by the player"))
        return Answer(std::move(done), false);
    // A silent sign-in gets here with the flag already set, so only one asked for by the player
    // writes the file.
    if (!_record.signedIn) {
        PlayGamesRecord next = _record;
        next.signedIn = true;
        // Signed in for this run all the same; only the next start will not remember it.
        Keep(std::move(next), "that the player stays signed in");
    }
    Answer(std::move(done), true);
}

void DesktopPlayGames::ReportScore(int64_t score, std::string_view leaderboardID, Done done) {
    Load();
    // Moves done away, so each use must be followed by a return at once, as in the lines below.
    const auto refuse = [&](std::string_view why) {
        engine::Debug::LogWarning("{}the score {} is not kept: {}", kLog, score, why);
        Answer(std::move(done), false);
    };
    if (!IsAuthenticated()) return refuse("nobody is signed in");
    if (!PlayGamesFile::ValidId(leaderboardID)) return refuse("the leaderboard's identifier is not one");
    if (score < 0) return refuse("a score below 0 is no income");

    PlayGamesRecord next = _record;
    auto board = std::find_if(next.leaderboards.begin(), next.leaderboards.end(),
                              [&](const PlayGamesRecord::Board& b) { return b.id == leaderboardID; });
    if (board == next.leaderboards.end()) {
        if (next.leaderboards.size() >= PlayGamesFile::kMaxLeaderboards)
            return refuse("there are too many leaderboards");
        next.leaderboards.push_back({std::string(leaderboardID), {}});
        // push_back may move the boards in memory, so the iterator is taken again.
        board = next.leaderboards.end() - 1;
    }
    auto& scores = board->scores;
    // A score already on the board keeps the date it was first reached.
    if (std::any_of(scores.begin(), scores.end(),
                    [&](const LeaderboardScore& s) { return s.value == score; }))
        return Answer(std::move(done), true);
    // The scores run from highest to lowest, and the new one goes before the first lower one: 80
    // put into 90, 70, 50 gives 90, 80, 70, 50. Equal scores have already returned above.
    const auto at = std::find_if(scores.begin(), scores.end(),
                                 [&](const LeaderboardScore& s) { return s.value < score; });
    if (at == scores.end() && scores.size() >= PlayGamesFile::kKeptScores)
        return Answer(std::move(done), true);  // below the best ones: nothing changes
    // A clock set before 1970 or past the latest time is brought back into the range.
    scores.insert(at, {score, std::clamp<int64_t>(_options.now(), 0, PlayGamesFile::kLatestTime)});
    if (scores.size() > PlayGamesFile::kKeptScores) scores.resize(PlayGamesFile::kKeptScores);
    // Keep returns an error or nothing, so the negation is true when the score was saved.
    Answer(std::move(done), !Keep(std::move(next), "the score"));
}

void DesktopPlayGames::ReportProgress(std::string_view achievementID, double percent, Done done) {
    Load();
    const auto refuse = [&](std::string_view why) {
        // The identifier may be the very thing refused, and of any length, so only its start is
        // logged.
        engine::Debug::LogWarning("{}the progress of {} is not kept: {}", kLog,
                                  achievementID.substr(0, PlayGamesFile::kMaxIdBytes), why);
        Answer(std::move(done), false);
    };
    if (!IsAuthenticated()) return refuse("nobody is signed in");
    if (!PlayGamesFile::ValidId(achievementID)) return refuse("its identifier is not one");
    // NaN makes both comparisons false and would pass them, so isfinite has to be asked as well.
    if (!std::isfinite(percent) || percent < 0.0 || percent > 100.0)
        return refuse("it is not from 0 to 100 %");

    PlayGamesRecord next = _record;
    auto it = std::find_if(next.achievements.begin(), next.achievements.end(),
                           [&](const AchievementProgress& a) { return a.id == achievementID; });
    // Progress never goes back, and an unlocked one keeps the date it was unlocked.
    if (it != next.achievements.end() && percent <= it->percent) return Answer(std::move(done), true);
    // Reached only for a new achievement or a higher percentage. With 40 stored, a report of 30 or
    // 40 has already answered true without a write, and 60 goes on to replace both percentage and
    // time.
    const int64_t now = std::clamp<int64_t>(_options.now(), 0, PlayGamesFile::kLatestTime);
    if (it == next.achievements.end()) {
        if (next.achievements.size() >= PlayGamesFile::kMaxAchievements)
            return refuse("there are too many achievements");
        next.achievements.push_back({std::string(achievementID), percent, now});
    } else {
        it->percent = percent;
        it->time = now;
    }
    Answer(std::move(done), !Keep(std::move(next), "the achievement's progress"));
}

// Needs a signed-in player and a presenter on engine::Services; the result is then the presenter's
// own.
bool DesktopPlayGames::ShowLeaderboardUI(std::string_view leaderboardID) {
    if (!IsAuthenticated()) return false;
    auto* presenter = engine::Services::Get<PlayGamesPresenter>();
    if (!presenter) {
        engine::Debug::LogWarning("{}no screen to show the leaderboard on", kLog);
        return false;
    }
    return presenter->PresentLeaderboard(leaderboardID);
}

bool DesktopPlayGames::ShowAchievementsUI() {
    if (!IsAuthenticated()) return false;
    auto* presenter = engine::Services::Get<PlayGamesPresenter>();
    if (!presenter) {
        engine::Debug::LogWarning("{}no screen to show the achievements on", kLog);
        return false;
    }
    return presenter->PresentAchievements();
}

// Returns nothing on success and also when nobody is signed in. The file is changed first and the
// name cleared last, so an error leaves the player signed in.
std::optional<std::string> DesktopPlayGames::SignOut() {
    Load();
    if (!IsAuthenticated()) return std::nullopt;
    // The flag can be false for a signed-in player when Authenticate could not save it; then there
    // is nothing to write.
    if (_record.signedIn) {
        PlayGamesRecord next = _record;
        next.signedIn = false;
        // Not remembered, the next start would sign the player in again: so the player stays in.
        if (auto error = Keep(std::move(next), "the sign-out")) return error;
    }
    engine::Debug::Log("{}{} signed out", kLog, _player);
    _player.clear();
    return std::nullopt;
}

// Gives a copy, and an empty list for a leaderboard that has no scores yet.
std::vector<LeaderboardScore> DesktopPlayGames::Scores(std::string_view leaderboardID) const {
    Load();
    for (const auto& b : _record.leaderboards)
        if (b.id == leaderboardID) return b.scores;
    return {};
}

std::vector<AchievementProgress> DesktopPlayGames::Achievements() const {
    Load();
    return _record.achievements;
}

}  // namespace platform
