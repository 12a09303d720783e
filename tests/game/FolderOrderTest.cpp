// The folders depend one way: every #include of the source tree is read and checked against
// the layers (engine, platform, game, scene, app) and, inside game/, against the order that
// game/README.md writes down. A new arrow back up fails here, naming the file and the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Both the folder walks and the reading of game/README.md start from this root, and reported file
// names are made relative to it.
const fs::path kRoot = MM_SOURCE_DIR;

// One include line as found in a source file. The checks compare file and target as plain strings,
// so both need '/' between their parts and file must begin with its layer, as in
// "game/core/A.cpp".
struct Include {
    std::string file;  // relative to the source root, with '/'
    int line = 0;
    std::string target;
    // True for <...>, false for "...". Angled targets are checked for SDL alone and play no part
    // in the folder order.
    bool angled = false;
};

// Known arrows against the order, each waiting for the change that removes it. The lead takes
// a line out when that change lands; a line that no longer matches an include fails the test,
// so the list cannot outlive its reason.
struct Pending {
    // Compared as a whole string with Include::file and Include::target, so an entry needs the
    // exact path from the source root and the target just as the include spells it.
    const char* file;
    const char* target;
};
// None is left: every folder keeps to the order.
const std::vector<Pending> kPendingArrows = {};

// A file that cannot be opened gives an empty string, not an error. For game/README.md this
// surfaces later as the problem "no ```may-include block".
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<Include> IncludesOf(const std::string& file, const std::string& text) {
    // Group 1 is the opening mark, which tells angled from quoted, and group 2 the path. Spaces
    // around '#' are accepted, while the anchor at the start leaves out a line such as // #include
    // "x.h". With no anchor at the end, trailing comments or a carriage return do no harm.
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before the match, so the first line is 1, as editors number it.
        ++number;
        std::smatch m;
        if (std::regex_search(line, m, kInclude))
            found.push_back({file, number, m[2].str(), m[1].str() == "<"});
    }
    return found;
}

// A folder that does not exist makes the directory iterator throw, so a renamed layer shows up as
// a failing test and not as an empty list that passes.
std::vector<Include> IncludesBelow(const std::string& folder) {
    std::vector<Include> all;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        // generic_string writes '/' on every platform. FirstPart and GameFolder split on that
        // character alone, so native separators on Windows would hide every layer.
        const std::string rel = fs::relative(entry.path(), kRoot).generic_string();
        for (Include& i : IncludesOf(rel, ReadAll(entry.path()))) all.push_back(std::move(i));
    }
    // Directory iteration has no fixed order; sorting by file and then line makes the failure list
    // the same from run to run.
    std::sort(all.begin(), all.end(), [](const Include& a, const Include& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return all;
}

// "game/core/X.h" gives "game". A path without a slash comes back whole, so "B.h" or "vector"
// matches no layer name.
std::string FirstPart(const std::string& path) {
    return path.substr(0, path.find('/'));
}

// The folder of game/ that a path names ("game/core/X.h" -> "core"), or nothing.
std::optional<std::string> GameFolder(const std::string& path) {
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // path begins with "game/", whose length is the 5 cut off below.
    if (path.rfind("game/", 0) != 0) return std::nullopt;
    const std::string rest = path.substr(5);
    const auto slash = rest.find('/');
    // A file directly in game/, such as "game/X.h", belongs to no folder, and OrderBreach
    // therefore lets it pass.
    if (slash == std::string::npos) return std::nullopt;
    return rest.substr(0, slash);
}

// The order of game/'s folders as written down: each folder, lowest first, with what it may
// include. Read from the "may-include" block of game/README.md.
struct FolderOrder {
    // Kept in the order of the lines, since position is what makes one folder lower than another;
    // the map below sorts by name and loses it.
    std::vector<std::string> folders;
    std::map<std::string, std::set<std::string>> mayInclude;
    // Faults found while parsing, as readable text. Parsing goes on after a faulty line so that
    // one run reports them all, and callers must check that this is empty before they rely on the
    // rest.
    std::vector<std::string> problems;
};

// Reads one "folder: allowed folders" line at a time. From "core:", "ui: core", "screen: core ui"
// come the folders core, ui, screen, with core allowed nothing, ui allowed {core} and screen
// allowed {core, ui}.
FolderOrder ParseOrder(const std::string& readme) {
    FolderOrder order;
    const auto begin = readme.find("```may-include");
    if (begin == std::string::npos) {
        order.problems.push_back("no ```may-include block");
        return order;
    }
    const auto bodyStart = readme.find('\n', begin);
    // The search starts after the opening fence line, or it would find the opening fence again.
    const auto end = readme.find("```", bodyStart);
    std::istringstream lines(readme.substr(bodyStart + 1, end - bodyStart - 1));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            order.problems.push_back("a line without ':': " + line);
            continue;
        }
        std::istringstream name(line.substr(0, colon));
        std::string folder;
        name >> folder;
        // This has to come before the operator[] below, which creates the entry and would make
        // every folder look listed twice.
        if (order.mayInclude.count(folder)) order.problems.push_back(folder + " is listed twice");
        // The entry is made even when nothing follows the colon. An empty set means "may include
        // no other folder", which OrderBreach reports differently from a folder without a line.
        std::set<std::string>& allowed = order.mayInclude[folder];
        std::istringstream rest(line.substr(colon + 1));
        for (std::string below; rest >> below;) {
            // Naming a folder that is not below it would let two folders include each other.
            if (std::find(order.folders.begin(), order.folders.end(), below) == order.folders.end())
                order.problems.push_back(folder + " may include " + below + ", which is not below it");
            allowed.insert(below);
        }
        // Added only after its own list is read, so a folder that names itself on its first line,
        // as in "core: core", is also reported as not below itself.
        order.folders.push_back(folder);
    }
    return order;
}

// Why this include breaks the layers, or nothing when it is fine.
std::optional<std::string> LayerBreach(const Include& inc) {
    const std::string layer = FirstPart(inc.file);
    if (inc.angled) {
        // A prefix test, so both <SDL.h> and <SDL2/SDL.h> count.
        const bool sdl = inc.target.rfind("SDL", 0) == 0;
        if (sdl && layer != "app" && layer != "engine") return layer + "/ never includes SDL";
        return std::nullopt;
    }
    // Lists what is forbidden, not what is allowed: a layer without an entry, such as app, may
    // include anything, and a target whose first part is no layer name passes.
    static const std::map<std::string, std::set<std::string>> kForbidden = {
        {"engine", {"game", "scene", "app", "platform"}},
        {"platform", {"game", "scene", "app"}},
        {"game", {"scene", "app"}},
        {"scene", {"app"}},
    };
    const auto rule = kForbidden.find(layer);
    if (rule != kForbidden.end() && rule->second.count(FirstPart(inc.target)))
        return layer + "/ never includes " + FirstPart(inc.target) + "/";
    return std::nullopt;
}

// Why this include of a game/ file breaks the folder order, or nothing when it is fine.
std::optional<std::string> OrderBreach(const FolderOrder& order, const Include& inc) {
    const auto from = GameFolder(inc.file);
    const auto to = GameFolder(inc.target);
    // Includes that leave game/ are left to LayerBreach, and files within one folder may include
    // each other freely.
    if (!from || !to || *from == *to || inc.angled) return std::nullopt;
    const auto rule = order.mayInclude.find(*from);
    if (rule == order.mayInclude.end()) return "game/" + *from + "/ has no line in game/README.md";
    // A target folder that has no line in the README ends up here too, since no allowed set can
    // contain it without a parse problem.
    if (!rule->second.count(*to)) return "game/" + *from + "/ may not include game/" + *to + "/";
    return std::nullopt;
}

// The line number is left out of the match, so edits that move an include within its file do not
// disturb its entry.
bool IsPending(const Include& inc) {
    return std::any_of(std::begin(kPendingArrows), std::end(kPendingArrows),
                       [&](const Pending& p) { return inc.file == p.file && inc.target == p.target; });
}

std::string Where(const Include& inc) {
    return inc.file + ":" + std::to_string(inc.line) + " includes " + inc.target;
}

FolderOrder TheOrder() {
    return ParseOrder(ReadAll(kRoot / "game" / "README.md"));
}

// The layers -----------------------------------------------------------------------------

class LayerIncludes : public ::testing::TestWithParam<const char*> {};

// ADD_FAILURE does not stop the test, so one run names every breach in the layer.
TEST_P(LayerIncludes, StayWithinTheLayersBelow) {
    for (const Include& inc : IncludesBelow(GetParam()))
        if (const auto why = LayerBreach(inc)) ADD_FAILURE() << Where(inc) << ": " << *why;
}

// app is absent because LayerBreach has no rule that could refuse one of its includes. The
// parameter becomes part of the test name.
INSTANTIATE_TEST_SUITE_P(EveryLayer, LayerIncludes, ::testing::Values("engine", "platform", "game", "scene"),
                         [](const auto& info) { return std::string(info.param); });

// The checks themselves, on lines made up for the purpose: a check that lets its fault
// through would pass on any tree.
struct BreachCase {
    const char* name;
    const char* file;
    const char* line;
    bool breach;
};

class IncludeRules : public ::testing::TestWithParam<BreachCase> {};

// Each made-up line goes through the same parsing and both checks as the real tree, against a
// small order of its own, so the table does not change with game/README.md. Either check may find
// the breach; for "scene/B.h" from game/core only LayerBreach can.
TEST_P(IncludeRules, FindTheArrowsAgainstTheOrder) {
    const BreachCase& c = GetParam();
    const FolderOrder order = ParseOrder("```may-include\ncore:\nui: core\nscreen: core ui\n```\n");
    ASSERT_TRUE(order.problems.empty());
    const auto includes = IncludesOf(c.file, c.line);
    // Without exactly one include the line was not recognised, and includes[0] below would have
    // nothing to read.
    ASSERT_EQ(includes.size(), 1u);
    const bool found = LayerBreach(includes[0]).has_value() || OrderBreach(order, includes[0]).has_value();
    EXPECT_EQ(found, c.breach);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IncludeRules,
    ::testing::Values(
        BreachCase{"DownTheOrder", "game/screen/A.cpp", "#include \"game/ui/B.h\"", false},
        BreachCase{"WithinAFolder", "game/core/A.cpp", "#include \"game/core/B.h\"", false},
        BreachCase{"UpTheOrder", "game/core/A.cpp", "#include \"game/ui/B.h\"", true},
        BreachCase{"SkippingAFolderNotListed", "game/ui/A.h", "  #  include \"game/screen/B.h\"", true},
        BreachCase{"IntoAFolderWithNoLine", "game/core/A.cpp", "#include \"game/new/B.h\"", true},
        BreachCase{"FromAFolderWithNoLine", "game/new/A.cpp", "#include \"game/core/B.h\"", true},
        BreachCase{"GameIntoTheScene", "game/core/A.cpp", "#include \"scene/B.h\"", true},
        BreachCase{"GameIntoSdl", "game/ui/A.cpp", "#include <SDL2/SDL.h>", true},
        BreachCase{"GameIntoTheStandardLibrary", "game/ui/A.cpp", "#include <vector>", false},
        BreachCase{"EngineIntoTheGame", "engine/A.cpp", "#include \"game/core/B.h\"", true},
        BreachCase{"EngineIntoPlatform", "engine/A.cpp", "#include \"platform/B.h\"", true},
        BreachCase{"EngineIntoSdl", "engine/A.cpp", "#include <SDL.h>", false},
        BreachCase{"PlatformIntoTheGame", "platform/A.cpp", "#include \"game/core/B.h\"", true},
        BreachCase{"PlatformIntoTheScene", "platform/A.cpp", "#include \"scene/B.h\"", true},
        BreachCase{"SceneIntoTheApp", "scene/A.cpp", "#include \"app/B.h\"", true},
        BreachCase{"AppIntoEverything", "app/A.cpp", "#include \"scene/B.h\"", false}),
    [](const auto& info) { return std::string(info.param.name); });

// One case for each way to be refused: core names ui before ui has been listed, core appears
// twice, and the text has no block at all.
TEST(FolderOrder, AnOrderThatRunsBackUpIsRefused) {
    EXPECT_FALSE(ParseOrder("```may-include\ncore: ui\nui: core\n```\n").problems.empty());
    EXPECT_FALSE(ParseOrder("```may-include\ncore:\ncore:\n```\n").problems.empty());
    EXPECT_FALSE(ParseOrder("no table here").problems.empty());
}

// The folders of game/ ---------------------------------------------------------------------

TEST(FolderOrder, EveryFolderOfTheGameHasItsPlace) {
    const FolderOrder order = TheOrder();
    for (const std::string& p : order.problems) ADD_FAILURE() << "game/README.md: " << p;
    std::set<std::string> onDisk;
    for (const auto& entry : fs::directory_iterator(kRoot / "game"))
        if (entry.is_directory()) onDisk.insert(entry.path().filename().string());
    // Compared as sets because the disk has no order to compare; a folder missing on either side
    // fails.
    const std::set<std::string> written(order.folders.begin(), order.folders.end());
    EXPECT_EQ(onDisk, written) << "game/README.md lists a folder for each folder of game/, and no other";

    // The described layout names the same folders in the same order.
    const std::string readme = ReadAll(kRoot / "game" / "README.md");
    const auto begin = readme.find("```folder-order");
    ASSERT_NE(begin, std::string::npos);
    const auto bodyStart = readme.find('\n', begin) + 1;
    std::istringstream lines(readme.substr(bodyStart, readme.find("```", bodyStart) - bodyStart));
    std::vector<std::string> described;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        // Only the first word of a line counts, so a description may follow the folder name; blank
        // lines yield no word and are skipped.
        if (std::string folder; words >> folder) described.push_back(folder);
    }
    // Compared as vectors, so the same folders in a different sequence fail as well.
    EXPECT_EQ(described, order.folders);
}

TEST(FolderOrder, NoIncludeRunsAgainstTheOrder) {
    const FolderOrder order = TheOrder();
    // Stops here on a faulty table, since verdicts drawn from it would mean little.
    // EveryFolderOfTheGameHasItsPlace prints what the problems are.
    ASSERT_TRUE(order.problems.empty());

    std::cout << "The folders of game/, lowest first, and what each may include:\n";
    for (const std::string& folder : order.folders) {
        std::string allowed;
        // Walks the folders in their order instead of the allowed set, which would print them
        // alphabetically.
        for (const std::string& below : order.folders)
            if (order.mayInclude.at(folder).count(below)) allowed += " game/" + below + "/";
        std::cout << "  game/" << folder << "/: engine/ platform/" << allowed << "\n";
    }

    // Holds file and target pairs, so an include repeated in one file counts once. The loop at the
    // end looks up each pending entry here to find those that matched nothing.
    std::set<std::pair<std::string, std::string>> pendingSeen;
    int against = 0;
    for (const Include& inc : IncludesBelow("game")) {
        const auto why = OrderBreach(order, inc);
        if (!why) continue;
        if (IsPending(inc)) {
            pendingSeen.insert({inc.file, inc.target});
            std::cout << "  allowed for now: " << Where(inc) << "\n";
            continue;
        }
        ++against;
        ADD_FAILURE() << Where(inc) << ": " << *why;
    }
    std::cout << "Includes against the order: " << against << " (" << pendingSeen.size()
              << " allowed for now)\n";

    for (const Pending& p : kPendingArrows)
        EXPECT_TRUE(pendingSeen.count({p.file, p.target}))
            << p.file << " no longer includes " << p.target
            << " against the order: take its line out of kPendingArrows";
}

}  // namespace
