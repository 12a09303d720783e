// The faces behind DejaVu: which face draws which part of a text, that every letter of every
// language has a face, that Thai is shaped (its marks placed, not spaced), and that a machine
// without the other faces says so once and still draws.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>
#include <unicode/utf8.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FontLibrary.h"
#include "app/OffscreenCanvas.h"
#include "app/Renderer.h"
#include "app/Runtime.h"
#include "app/TextCache.h"
#include "app/Viewport.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/widgets/Text.h"
#include "game/locale/LanguageFile.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ScriptSamples.h"

namespace app {
namespace {

std::vector<char32_t> Letters(std::string_view text) {
    std::vector<char32_t> out;
    int32_t i = 0;
    while (i < static_cast<int32_t>(text.size())) {
        UChar32 c = 0;
        U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, static_cast<int32_t>(text.size()), c);
        out.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
    }
    return out;
}

std::string Hex(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

// ---- which face draws which part ----

struct RunPart {
    const char* face;  // by name: "DejaVu Sans", "Japanese", "Korean", "Thai"
    std::string_view text;
    const char* script;  // what it is shaped as; "" for DejaVu's own
};

struct RunCase {
    const char* name;
    std::string_view text;
    std::vector<RunPart> parts;
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class FontRuns : public ::testing::TestWithParam<RunCase> {
protected:
    FontLibrary fonts{ResourceRootFor({})};
};

TEST_P(FontRuns, GiveEachPartToTheFaceThatHasItsLetters) {
    const RunCase& c = GetParam();
    ASSERT_TRUE(fonts.available());
    std::vector<FontRun> runs;
    fonts.Runs(c.text, false, runs);
    std::vector<std::string> got, wanted;
    for (const FontRun& r : runs) {
        const std::string script = fonts.faceName(r.face) == "DejaVu Sans" ? "" : r.script;
        got.push_back(fonts.faceName(r.face) + ": '" + std::string(c.text.substr(r.begin, r.end - r.begin)) +
                      "' " + script);
    }
    for (const RunPart& p : c.parts)
        wanted.push_back(std::string(p.face) + ": '" + std::string(p.text) + "' " + p.script);
    EXPECT_EQ(got, wanted);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FontRuns,
    ::testing::Values(
        RunCase{"LatinIsOneRun", "Hire 1 manager", {{"DejaVu Sans", "Hire 1 manager", ""}}},
        RunCase{"CyrillicIsDejaVus", "Нанять менеджера", {{"DejaVu Sans", "Нанять менеджера", ""}}},
        RunCase{"AnAccentStaysWithItsLetter", "Ge\u0301rant", {{"DejaVu Sans", "Ge\u0301rant", ""}}},
        // The blank after a Thai word stays in its run; the money is DejaVu's, as in every language.
        RunCase{"ThaiWithMoney",
                "ผู้จัดการ $ 1.5 million",
                {{"Thai", "ผู้จัดการ ", "Thai"}, {"DejaVu Sans", "$ 1.5 million", ""}}},
        RunCase{"ThaiMarksStayWithTheirLetters", "ที่นี่", {{"Thai", "ที่นี่", "Thai"}}},
        RunCase{"JapaneseWithItsPunctuation",
                "マネージャーを雇う。",
                {{"Japanese", "マネージャーを雇う。", "Kana"}}},
        RunCase{
            "JapaneseWithDigits", "レベル 12", {{"Japanese", "レベル ", "Kana"}, {"DejaVu Sans", "12", ""}}},
        RunCase{"KanjiInAJapaneseText", "現金", {{"Japanese", "現金", "Hani"}}},
        RunCase{"KoreanTakesTheKoreanFace", "매니저 고용", {{"Korean", "매니저 고용", "Hang"}}},
        // Han letters in a Korean text take the Korean forms.
        RunCase{"HanInAKoreanText", "韓國 매니저", {{"Korean", "韓國 매니저", "Hani"}}},
        RunCase{
            "LatinThenJapanese", "Cash 現金", {{"DejaVu Sans", "Cash ", ""}, {"Japanese", "現金", "Hani"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- no boxes ----

// Every letter of the sample of each script, in both weights, has a face.
class ScriptSamples : public ::testing::TestWithParam<testing::ScriptSample> {
protected:
    FontLibrary fonts{ResourceRootFor({})};
};

TEST_P(ScriptSamples, HaveAFaceForEveryLetter) {
    ASSERT_TRUE(fonts.available());
    for (const bool bold : {false, true})
        for (const char32_t c : Letters(GetParam().text))
            EXPECT_GE(fonts.FaceOf(c, bold), 0) << Hex(c) << (bold ? " bold" : "") << " shows as a box";
}

INSTANTIATE_TEST_SUITE_P(Languages, ScriptSamples, ::testing::ValuesIn(testing::kScriptSamples),
                         [](const auto& info) { return std::string(info.param.language); });

// Every letter of every text of each language file has a face: no text of the game shows a box.
class LanguageFileLetters : public ::testing::TestWithParam<const char*> {
protected:
    FontLibrary fonts{ResourceRootFor({})};
};

TEST_P(LanguageFileLetters, HaveAFaceEach) {
    const std::filesystem::path file = std::filesystem::path(MM_SOURCE_DIR) / "data" / "LanguagesFile" /
                                       (std::string("local_lang_") + GetParam() + ".json");
    if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is not there yet";
    const game::LanguageFileResult read = game::LanguageFile::Read(file);
    ASSERT_TRUE(read.Table) << read.Error->Message();
    ASSERT_TRUE(fonts.available());
    for (const auto& [key, text] : read.Table->Texts)
        for (const bool bold : {false, true})
            for (const char32_t c : Letters(text)) {
                if (c == U'\n') continue;
                EXPECT_GE(fonts.FaceOf(c, bold), 0) << key << ": " << Hex(c) << " shows as a box";
            }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageFileLetters,
                         ::testing::Values("en", "es", "ja", "fr", "ru", "ko", "th", "id", "gr"),
                         [](const auto& info) { return std::string(info.param); });

// A letter none of the game's faces has (Devanagari, in a player's name) is looked up through
// fontconfig once, and drawn by the face it gives.
TEST(FontFallBack, ALetterOutsideTheChainIsLookedUpOnce) {
    FontLibrary fonts{ResourceRootFor({})};
    ASSERT_TRUE(fonts.available());
    const int chain = fonts.faceCount();
    engine::LogCapture log;
    const int face = fonts.FaceOf(U'\u0915', false);
    if (face < 0) GTEST_SKIP() << "no font on this machine has Devanagari";
    EXPECT_GE(face, chain) << "a face of its own, behind the game's";
    EXPECT_EQ(fonts.FaceOf(U'\u0916', false), face) << "the next letter finds it in the chain";
    std::vector<FontRun> runs;
    fonts.Runs("Raj \u0915\u0916", false, runs);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].face, face);
    EXPECT_STREQ(runs[1].script, "Deva");
    EXPECT_EQ(log.Count("draws the letters"), 1u);
    EXPECT_EQ(fonts.faceCount(), chain + 1);
}

// ---- Thai shaping, drawn as the game draws a label ----

class ThaiShaping : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(canvas.ok());
        renderer = std::make_unique<Renderer>(canvas, ResourceRootFor({}));
        if (!renderer->fonts().available()) GTEST_SKIP() << "no DejaVu font on this machine";
        world.MakeCurrent();
        engine::GameObject* o = engine::GameObject::Create("Label");
        o->transform.size = {600, 120};
        label = o->AddComponent<engine::Text>();
        label->SetFontSize(kSize);
    }
    const TextTexture& Drawn(std::string_view text) {
        label->SetText(text);
        return renderer->texts().Get(*label, 1.0f, {600, 120});
    }
    // The first row with ink, from the bottom of the letters' line box (the baseline's side).
    static int InkTop(const TextTexture& t) {
        const SDL_Surface* s = t.surface;
        for (int y = 0; y < s->h; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x)
                if ((row[x] >> 24) > 128) return y;
        }
        return s->h;
    }
    static constexpr float kSize = 40.0f;
    engine::World world{std::make_unique<engine::ManualClock>()};
    OffscreenCanvas canvas{720, 400};
    std::unique_ptr<Renderer> renderer;
    engine::Text* label = nullptr;
};

// Vowels above and below and tone marks take no room of their own: the word is as wide as its
// consonants and its vowel after them.
TEST_F(ThaiShaping, MarksTakeNoRoomOfTheirOwn) {
    const int withMarks = Drawn("ผู้จัดการ").width;  // "manager"
    const int bare = Drawn("ผจดการ").width;       // its letters without the marks
    ASSERT_GT(bare, 0);
    EXPECT_NEAR(withMarks, bare, 1);
}

// A tone mark sits just above its consonant, and over a vowel above it rises on top of that
// vowel: the marks are stacked by shaping, not drawn over one another.
TEST_F(ThaiShaping, ATonemarkStacksOverAVowelAbove) {
    const TextTexture& alone = Drawn("ท่");  // tho thahan, mai ek
    ASSERT_NE(alone.surface, nullptr) << "a software canvas keeps the label's pixels";
    const int aloneTop = InkTop(alone) - alone.height;  // from the bottom: both share the baseline's face
    const TextTexture& stacked = Drawn("ที่");            // the same with sara ii under the mark
    ASSERT_NE(stacked.surface, nullptr);
    const int stackedTop = InkTop(stacked) - stacked.height;
    EXPECT_LE(stackedTop, aloneTop - static_cast<int>(kSize * 0.15f))
        << "the mark over the vowel is " << aloneTop - stackedTop << " px higher";
}

// ---- a machine without the other faces ----

class WithoutTheOtherFaces : public ::testing::Test {
protected:
    void SetUp() override {
        // Fontconfig that knows no fonts: DejaVu is still found in its folder.
        config = folder.Path() / "fonts.conf";
        std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
        if (const char* was = std::getenv("FONTCONFIG_FILE")) previous = was;
        setenv("FONTCONFIG_FILE", config.c_str(), 1);
    }
    void TearDown() override {
        if (previous) {
            setenv("FONTCONFIG_FILE", previous->c_str(), 1);
        } else {
            unsetenv("FONTCONFIG_FILE");
        }
    }
    testing::ScratchFolder folder;
    std::filesystem::path config;
    std::optional<std::string> previous;
};

TEST_F(WithoutTheOtherFaces, EachMissingFaceIsSaidOnceAndTextsAreStillDrawn) {
    engine::LogCapture log;
    engine::World world{std::make_unique<engine::ManualClock>()};
    world.MakeCurrent();
    OffscreenCanvas canvas{360, 640};
    ASSERT_TRUE(canvas.ok());
    Renderer renderer(canvas, ResourceRootFor({}));
    ASSERT_TRUE(renderer.fonts().available()) << "DejaVu is found without fontconfig";
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    for (const auto& sample : testing::kScriptSamples) {
        label->SetText(sample.text);
        for (int size = 20; size < 24; ++size) {
            label->SetFontSize(static_cast<float>(size));
            EXPECT_NE(renderer.texts().Get(*label, 1.0f, {700, 60}).texture, nullptr) << sample.language;
        }
    }
    for (const char* script : {"No Japanese font", "No Korean font", "No Thai font"})
        EXPECT_EQ(log.Count(script), 1u) << script;
}

}  // namespace
}  // namespace app
