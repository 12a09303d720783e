/*
 * Finds the font files, opens them on demand and measures text with them. The constructor settles
 * both paths; Get opens a font at its first request and keeps it in _open, so callers must not
 * close what it returns. FontMeasure borrows the library, which must outlive it, and turns to
 * _fallback when it gets no font.
 */
#include "app/FontLibrary.h"

#include <SDL_ttf.h>
#include <fmt/format.h>
#include <fmt/std.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/Debug.h"

namespace app {
namespace {

std::filesystem::path FindFile(const std::vector<std::filesystem::path>& folders, const char* name) {
    std::error_code ec;
    for (const auto& f : folders) {
        // With ec a missing or unreadable folder counts as a miss instead of throwing.
        if (std::filesystem::is_regular_file(f / name, ec)) return f / name;
    }
    return {};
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
    _regular = FindFile(folders, "DejaVuSans.ttf");
    _bold = FindFile(folders, "DejaVuSans-Bold.ttf");
    // Get tests the regular path alone, so a bold file by itself leaves the library without fonts.
    if (_regular.empty()) {
        std::string where;
        for (const auto& f : folders) where += fmt::format(" {}", f);
        engine::Debug::LogError(
            "No font found (DejaVuSans.ttf, package fonts-dejavu-core) in:{}; texts will not be drawn",
            where);
        return;
    }
    if (_bold.empty()) _bold = _regular;
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit; a failed open left a null here.
    for (auto& [key, font] : _open)
        if (font) TTF_CloseFont(font);
    if (_ttfReady) TTF_Quit();
}

TTF_Font* FontLibrary::Get(bool bold, int pixelSize) {
    if (_regular.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    // The null stays if opening fails, so that style and size is neither retried nor logged again.
    auto [it, inserted] = _open.try_emplace({bold, pixelSize}, nullptr);
    if (inserted) {
        const auto& file = bold ? _bold : _regular;
        it->second = TTF_OpenFont(file.c_str(), pixelSize);
        if (!it->second) engine::Debug::LogError("The font {} cannot be opened: {}", file, TTF_GetError());
    }
    return it->second;
}

float FontMeasure::LineWidth(std::string_view line, float size, bool bold) const {
    // Fonts open at whole pixels: 17.5 is measured at 18.
    TTF_Font* font = _fonts.Get(bold, static_cast<int>(std::lround(size)));
    if (!font) return _fallback.LineWidth(line, size, bold);
    if (line.empty()) return 0.0f;
    // A string_view need not end in a zero, which TTF_SizeUTF8 needs.
    _line.assign(line);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, _line.c_str(), &w, &h) != 0) return _fallback.LineWidth(line, size, bold);
    return static_cast<float>(w);
}

float FontMeasure::LineSkip(float size, bool bold) const {
    TTF_Font* font = _fonts.Get(bold, static_cast<int>(std::lround(size)));
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : _fallback.LineSkip(size, bold);
}

}  // namespace app
