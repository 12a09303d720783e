#include "app/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/std.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

#include "engine/Debug.h"

namespace app {
namespace {

// The faces behind DejaVu, in the order they are asked for a letter.
enum : int { kDejaVu = 0, kJapanese = 1, kKorean = 2, kThai = 3, kFixedFaces = 4 };
// Further faces that fontconfig may give for letters none of these has.
constexpr int kMaxFaces = 12;
constexpr int kMaxBoxLogs = 20;
// The size at which a face is asked whether it has a letter.
constexpr int kProbeSize = 16;

struct Wanted {
    const char* name;     // in the log
    const char* family;   // asked for first
    const char* lang;     // what fontconfig matches by when the family is not there
    char32_t sample;      // a letter the face must have
    const char* package;  // where Debian has it
};
constexpr Wanted kWanted[] = {
    {"Japanese", "Noto Sans CJK JP", "ja", U'\u3042', "fonts-noto-cjk"},
    {"Korean", "Noto Sans CJK KR", "ko", U'\uAC00', "fonts-noto-cjk"},
    {"Thai", nullptr, "th", U'\u0E01', "fonts-thai-tlwg"},
};

std::filesystem::path FindFile(const std::vector<std::filesystem::path>& folders, const char* name) {
    std::error_code ec;
    for (const auto& f : folders) {
        // With ec a missing or unreadable folder counts as a miss instead of throwing.
        if (std::filesystem::is_regular_file(f / name, ec)) return f / name;
    }
    return {};
}

// The file fontconfig matches for the pattern, when it has the letter.
bool Match(FcConfig* config, FcPattern* pattern, char32_t letter, std::filesystem::path& file, int& index) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    bool found = false;
    if (match) {
        FcCharSet* chars = nullptr;
        FcChar8* path = nullptr;
        int at = 0;
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
            FcCharSetHasChar(chars, static_cast<FcChar32>(letter)) &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            if (FcPatternGetInteger(match, FC_INDEX, 0, &at) != FcResultMatch) at = 0;
            std::error_code ec;
            file = reinterpret_cast<const char*>(path);
            index = at;
            found = std::filesystem::is_regular_file(file, ec);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

bool FindWanted(FcConfig* config, const Wanted& w, bool bold, std::filesystem::path& file, int& index) {
    FcPattern* p = FcPatternCreate();
    if (w.family) FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(w.family));
    FcPatternAddString(p, FC_LANG, reinterpret_cast<const FcChar8*>(w.lang));
    FcPatternAddInteger(p, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(p, FC_SLANT, FC_SLANT_ROMAN);
    return Match(config, p, w.sample, file, index);
}

// Letters that take the face of the letter before them: marks, joiners, variation selectors.
bool Joins(char32_t c) {
    if (c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F)) return true;
    const int8_t type = u_charType(static_cast<UChar32>(c));
    return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK;
}

bool IsBlank(char32_t c) {
    return c == U' ' || c == 0x00A0 || c == 0x3000;
}

bool IsHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

// The next letter of the UTF-8 text from `at` (a broken byte reads as U+FFFD).
char32_t Next(std::string_view text, size_t& at) {
    UChar32 c = 0;
    int32_t i = static_cast<int32_t>(at);
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, static_cast<int32_t>(text.size()), c);
    at = static_cast<size_t>(i);
    return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
}

}  // namespace

std::vector<std::filesystem::path> FontLibrary::SearchFolders(const std::filesystem::path& resourceRoot) {
    return {resourceRoot / "fonts", "/usr/share/fonts/truetype/dejavu",
            "/usr/local/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF"};
}

FontLibrary::FontLibrary(const std::filesystem::path& resourceRoot) {
    if (TTF_Init() != 0) {
        engine::Debug::LogError("Fonts cannot be used ({}): texts will not be drawn", TTF_GetError());
        return;
    }
    _ttfReady = true;
    const auto folders = SearchFolders(resourceRoot);
    Face dejavu{
        "DejaVu Sans", {FindFile(folders, "DejaVuSans.ttf")}, {FindFile(folders, "DejaVuSans-Bold.ttf")}};
    if (dejavu.regular.file.empty()) {
        std::string where;
        for (const auto& f : folders) where += fmt::format(" {}", f);
        engine::Debug::LogError(
            "No font found (DejaVuSans.ttf, package fonts-dejavu-core) in:{}; texts will not be drawn",
            where);
        return;
    }
    if (dejavu.bold.file.empty()) dejavu.bold = dejavu.regular;
    _faces.push_back(std::move(dejavu));

    // A configuration of its own, read now (FONTCONFIG_FILE included), ended with the library.
    _config = FcInitLoadConfigAndFonts();
    if (!_config) engine::Debug::LogError("Fontconfig cannot be used: only DejaVu's letters are drawn");
    for (const Wanted& w : kWanted) {
        Face face{w.name, {}, {}};
        if (_config && FindWanted(_config, w, false, face.regular.file, face.regular.index)) {
            if (!FindWanted(_config, w, true, face.bold.file, face.bold.index)) face.bold = face.regular;
        } else {
            // Said once; its letters show as boxes, or in whatever face fontconfig finds for them.
            engine::Debug::LogError("No {} font found (package {}): {} texts may show boxes", w.name,
                                    w.package, w.name);
        }
        _faces.push_back(std::move(face));
    }
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : _open)
        if (font) TTF_CloseFont(font);
    _open.clear();
    for (auto& [file, bytes] : _mapped)
        if (bytes.data) ::munmap(bytes.data, bytes.size);
    if (_ttfReady) TTF_Quit();
    if (_config) FcConfigDestroy(_config);
}

TTF_Font* FontLibrary::Get(int face, bool bold, int pixelSize) {
    if (!available() || face < 0 || face >= faceCount()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto [it, inserted] = _open.try_emplace({face, bold, pixelSize}, nullptr);
    if (inserted) {
        const Face& f = _faces[static_cast<size_t>(face)];
        const File& file = bold ? f.bold : f.regular;
        if (file.file.empty()) return nullptr;
        // From the file mapped into memory: FreeType reads a glyph's outline each time SDL_ttf's
        // small cache lets it go, which from the file is a seek and a read of a 20 MB collection.
        const Mapped& bytes = Map(file.file);
        it->second = bytes.data
                         ? TTF_OpenFontIndexRW(SDL_RWFromConstMem(bytes.data, static_cast<int>(bytes.size)),
                                               1, pixelSize, file.index)
                         : TTF_OpenFontIndex(file.file.c_str(), pixelSize, file.index);
        if (!it->second) {
            engine::Debug::LogError("The font {} cannot be opened: {}", file.file, TTF_GetError());
        } else {
            TTF_SetFontDirection(it->second, TTF_DIRECTION_LTR);
        }
    }
    return it->second;
}

const FontLibrary::Mapped& FontLibrary::Map(const std::filesystem::path& file) {
    auto [it, inserted] = _mapped.try_emplace(file.string());
    if (!inserted) return it->second;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size < (1 << 30)) {
        void* data = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) it->second = {data, static_cast<size_t>(st.st_size)};
    }
    if (fd >= 0) ::close(fd);
    return it->second;
}

TTF_Font* FontLibrary::Probe(int face, bool bold) {
    return Get(face, bold, kProbeSize);
}

int FontLibrary::FindFaceFor(char32_t letter) {
    if (!_config || faceCount() >= kMaxFaces || !_lookedUp.insert(letter).second) return -1;
    FcPattern* p = FcPatternCreate();
    FcCharSet* chars = FcCharSetCreate();
    FcCharSetAddChar(chars, static_cast<FcChar32>(letter));
    FcPatternAddCharSet(p, FC_CHARSET, chars);
    FcCharSetDestroy(chars);
    FcPatternAddInteger(p, FC_WEIGHT, FC_WEIGHT_REGULAR);
    File file;
    if (!Match(_config, p, letter, file.file, file.index)) return -1;
    for (int i = 0; i < faceCount(); ++i) {
        const File& known = _faces[static_cast<size_t>(i)].regular;
        if (known.file == file.file && known.index == file.index) return -1;  // it is there, without it
    }
    _faces.push_back({file.file.stem().string(), file, file});
    engine::Debug::Log("The font {} draws the letters the game's fonts do not have (U+{:04X})", file.file,
                       static_cast<uint32_t>(letter));
    return faceCount() - 1;
}

int FontLibrary::FaceOf(char32_t letter, bool bold) {
    if (!available()) return -1;
    const uint32_t key = static_cast<uint32_t>(letter) * 2u + (bold ? 1u : 0u);
    if (auto it = _faceOf.find(key); it != _faceOf.end()) return it->second;
    int found = -1;
    for (int face = 0; face < faceCount() && found < 0; ++face) {
        TTF_Font* probe = Probe(face, bold);
        if (probe && TTF_GlyphIsProvided32(probe, static_cast<Uint32>(letter))) found = face;
    }
    if (found < 0 && letter > 0x20) {
        const int more = FindFaceFor(letter);
        TTF_Font* probe = more >= 0 ? Probe(more, bold) : nullptr;
        if (probe && TTF_GlyphIsProvided32(probe, static_cast<Uint32>(letter))) found = more;
    }
    if (found < 0 && letter > 0x20 && _boxesLogged < kMaxBoxLogs) {
        ++_boxesLogged;
        engine::Debug::LogWarning("No font has the letter U+{:04X}: it shows as a box",
                                  static_cast<uint32_t>(letter));
    }
    _faceOf.emplace(key, static_cast<int8_t>(found));
    return found;
}

bool FontLibrary::AllLatin(std::string_view text) {
    // ASCII and the two-byte letters up to the end of Cyrillic (U+04FF), all of which DejaVu has:
    // such a text is drawn as it always was, in one piece. Anything else is looked at letter by
    // letter.
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0xD4) return false;  // a lead byte beyond U+04FF
    }
    return true;
}

void FontLibrary::Runs(std::string_view text, bool bold, std::vector<FontRun>& out) {
    out.clear();
    if (text.empty()) return;
    bool hangul = false;
    for (size_t at = 0; at < text.size() && !hangul;) hangul = IsHangul(Next(text, at));
    const bool korean = hangul && faceCount() > kKorean && !_faces[kKorean].regular.file.empty();
    FontRun run;
    bool open = false;
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        const char32_t c = Next(text, at);
        int face = -1;
        if (open && (Joins(c) || IsBlank(c))) {
            TTF_Font* probe = Probe(run.face, bold);
            if (probe && TTF_GlyphIsProvided32(probe, static_cast<Uint32>(c))) face = run.face;
        }
        if (face < 0) face = FaceOf(c, bold);
        if (face < 0) face = open ? run.face : kDejaVu;  // a box, in the face around it
        if (face == kJapanese && korean) face = kKorean;
        if (open && face != run.face) {
            run.end = start;
            out.push_back(run);
            open = false;
        }
        if (!open) {
            run = FontRun{start, start, face, {}};
            open = true;
        }
        if (run.script[0] == 0) {
            UErrorCode err = U_ZERO_ERROR;
            const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &err);
            if (U_SUCCESS(err) && script != USCRIPT_COMMON && script != USCRIPT_INHERITED &&
                script != USCRIPT_UNKNOWN) {
                const char* name = uscript_getShortName(script);
                if (name && std::strlen(name) == 4) std::memcpy(run.script, name, 5);
            }
        }
    }
    run.end = text.size();
    out.push_back(run);
}

void FontLibrary::PrepareRun(TTF_Font* font, const FontRun& run) {
    // DejaVu's runs keep the shaping the game always had; the other faces are told their script,
    // which picks HarfBuzz's shaper for it (Thai marks are placed by it).
    if (run.face != kDejaVu && run.script[0]) TTF_SetFontScriptName(font, run.script);
}

LineMetrics FontLibrary::Metrics(std::string_view text, bool bold, int pixelSize) {
    TTF_Font* primary = Get(kDejaVu, bold, pixelSize);
    if (!primary) return {};
    int ascent = TTF_FontAscent(primary);
    int descent = -TTF_FontDescent(primary);
    if (!AllLatin(text)) {
        // Where the glyphs of the other faces reach: their own line boxes are far taller than
        // their letters (Noto CJK leaves room for vertical text), and would make the line taller
        // than a Latin one for nothing. A mark takes its highest place; shaping only lowers it.
        Runs(text, bold, _runs);
        for (const FontRun& r : _runs) {
            if (r.face == kDejaVu) continue;
            TTF_Font* font = Get(r.face, bold, pixelSize);
            if (!font) continue;
            for (size_t at = r.begin; at < r.end;) {
                const char32_t c = Next(text, at);
                int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
                if (TTF_GlyphMetrics32(font, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) !=
                    0)
                    continue;
                ascent = std::max(ascent, maxy + 1);
                descent = std::max(descent, -miny + 1);
            }
        }
    }
    return {ascent, ascent + descent};
}

float FontMeasure::LineWidth(std::string_view line, float size, bool bold) const {
    const int px = static_cast<int>(std::lround(size));
    TTF_Font* font = _fonts.Get(bold, px);
    if (!font) return _fallback.LineWidth(line, size, bold);
    if (line.empty()) return 0.0f;
    if (!FontLibrary::AllLatin(line)) _fonts.Runs(line, bold, _runs);
    if (FontLibrary::AllLatin(line) || (_runs.size() == 1 && _runs[0].face == 0)) {
        _line.assign(line);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, _line.c_str(), &w, &h) != 0) return _fallback.LineWidth(line, size, bold);
        return static_cast<float>(w);
    }
    int total = 0;
    for (const FontRun& r : _runs) {
        TTF_Font* face = _fonts.Get(r.face, bold, px);
        if (!face) continue;
        FontLibrary::PrepareRun(face, r);
        _line.assign(line.substr(r.begin, r.end - r.begin));
        int w = 0, h = 0;
        if (TTF_SizeUTF8(face, _line.c_str(), &w, &h) == 0) total += w;
    }
    return static_cast<float>(total);
}

float FontMeasure::LineSkip(float size, bool bold) const {
    TTF_Font* font = _fonts.Get(bold, static_cast<int>(std::lround(size)));
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : _fallback.LineSkip(size, bold);
}

float FontMeasure::TextLineSkip(std::string_view text, float size, bool bold) const {
    if (FontLibrary::AllLatin(text) || !_fonts.available()) return LineSkip(size, bold);
    const int px = static_cast<int>(std::lround(size));
    return std::max(LineSkip(size, bold), static_cast<float>(_fonts.Metrics(text, bold, px).height));
}

}  // namespace app
