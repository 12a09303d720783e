#pragma once
// The game's fonts, opened once per pixel size. DejaVu Sans (regular and bold) draws Latin,
// Greek and Cyrillic; it is looked for under the resource folder's fonts/ and then where
// fonts-dejavu-core puts them. Behind it stand the faces of the other scripts, found through
// fontconfig: Noto Sans CJK (Japanese, Korean; fonts-noto-cjk) and the Thai face fontconfig
// prefers (fonts-thai-tlwg). A text is cut into runs, each drawn by the first face of the chain
// that has its glyphs, so that a text mixing scripts draws every glyph; a letter that no face of
// the chain has is looked up through fontconfig once. A face that is missing is said once in the
// log and its letters show as boxes; without DejaVu no text is drawn.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/widgets/TextFit.h"

typedef struct _TTF_Font TTF_Font;
typedef struct _FcConfig FcConfig;

namespace app {

// A stretch of a text drawn by one face, with the script it is shaped as.
struct FontRun {
    size_t begin = 0;  // bytes of the UTF-8 text
    size_t end = 0;
    int face = 0;         // in the chain; 0 is DejaVu
    char script[5] = {};  // ISO 15924, "Thai", "Hani", ...; empty for the face's default
};

// Where a line's glyphs reach, in pixels from its top: the baseline and the line's height.
struct LineMetrics {
    int ascent = 0;
    int height = 0;
};

class FontLibrary {
public:
    explicit FontLibrary(const std::filesystem::path& resourceRoot);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // DejaVu at that pixel size, or nullptr when no font file was found.
    TTF_Font* Get(bool bold, int pixelSize) { return Get(0, bold, pixelSize); }
    // A face of the chain at that pixel size.
    TTF_Font* Get(int face, bool bold, int pixelSize);
    bool available() const { return !_faces.empty() && !_faces[0].regular.file.empty(); }
    int faceCount() const { return static_cast<int>(_faces.size()); }
    const std::string& faceName(int face) const { return _faces[static_cast<size_t>(face)].name; }

    // The face that draws the letter: the first of the chain that has it; -1 when none has.
    int FaceOf(char32_t letter, bool bold);
    // The text cut into runs of one face each. Marks and blanks stay with the letter before
    // them, so that a Thai word is shaped whole; digits and Latin signs are DejaVu's.
    void Runs(std::string_view text, bool bold, std::vector<FontRun>& out);
    // Sets up the font for shaping the run (its script), before it is measured or drawn.
    static void PrepareRun(TTF_Font* font, const FontRun& run);
    // The line box of a text: the tallest of its faces, so that no mark is cut off.
    LineMetrics Metrics(std::string_view text, bool bold, int pixelSize);
    // Whether the text needs a face other than DejaVu.
    static bool AllLatin(std::string_view text);

    // The folders searched for DejaVu, in order.
    static std::vector<std::filesystem::path> SearchFolders(const std::filesystem::path& resourceRoot);

private:
    struct File {
        std::filesystem::path file;
        int index = 0;  // in a font collection
    };
    struct Face {
        std::string name;
        File regular;
        File bold;
    };
    struct Mapped {
        void* data = nullptr;
        size_t size = 0;
    };
    // The font file mapped into memory, once (nothing when it cannot be).
    const Mapped& Map(const std::filesystem::path& file);
    TTF_Font* Probe(int face, bool bold);
    // A face fontconfig gives for a letter no face of the chain has; -1 when none.
    int FindFaceFor(char32_t letter);

    std::vector<Face> _faces;
    std::map<std::string, Mapped> _mapped;  // before _open: the fonts read from it
    std::map<std::tuple<int, bool, int>, TTF_Font*> _open;
    std::unordered_map<uint32_t, int8_t> _faceOf;  // letter * 2 + bold -> face, -1: none
    std::unordered_set<char32_t> _lookedUp;        // letters fontconfig was asked for
    std::string _runText;                          // a run with its terminating zero
    std::vector<FontRun> _runs;
    bool _ttfReady = false;
    FcConfig* _config = nullptr;
    int _boxesLogged = 0;
};

// Text sizes in window pixels from the library's fonts, for fitting labels as they are drawn.
// Without a font it measures as the fixed-width stand-in does.
class FontMeasure final : public engine::TextMeasure {
public:
    explicit FontMeasure(FontLibrary& fonts) : _fonts(fonts) {}
    float LineWidth(std::string_view line, float size, bool bold) const override;
    float LineSkip(float size, bool bold) const override;
    float TextLineSkip(std::string_view text, float size, bool bold) const override;

private:
    FontLibrary& _fonts;
    mutable std::string _line;  // the line with its terminating zero
    mutable std::vector<FontRun> _runs;
    engine::FixedWidthMeasure _fallback;
};

}  // namespace app
