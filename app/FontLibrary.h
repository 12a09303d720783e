#pragma once
// The game's fonts (DejaVu Sans, regular and bold), opened once per pixel size. The files are
// looked for under the resource folder's fonts/ and then where fonts-dejavu-core puts them.
// Without a font file the library says so once in the log and texts are not drawn.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/widgets/TextFit.h"

typedef struct _TTF_Font TTF_Font;

namespace app {

class FontLibrary {
public:
    explicit FontLibrary(const std::filesystem::path& resourceRoot);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font at that pixel size, or nullptr when no font file was found.
    TTF_Font* Get(bool bold, int pixelSize);
    bool available() const { return !_regular.empty(); }

    // The folders searched, in order.
    static std::vector<std::filesystem::path> SearchFolders(const std::filesystem::path& resourceRoot);

private:
    std::filesystem::path _regular;
    std::filesystem::path _bold;
    std::map<std::pair<bool, int>, TTF_Font*> _open;
    bool _ttfReady = false;
};

// Text sizes in window pixels from the library's fonts, for fitting labels as they are drawn.
// Without a font it measures as the fixed-width stand-in does.
class FontMeasure final : public engine::TextMeasure {
public:
    explicit FontMeasure(FontLibrary& fonts) : _fonts(fonts) {}
    float LineWidth(std::string_view line, float size, bool bold) const override;
    float LineSkip(float size, bool bold) const override;

private:
    FontLibrary& _fonts;
    mutable std::string _line;  // the line with its terminating zero
    engine::FixedWidthMeasure _fallback;
};

}  // namespace app
