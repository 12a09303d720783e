#pragma once
// Screenshots compared with committed reference pictures, so that a change of look is a
// reviewed change. A picture matches when no colour channel of a pixel differs by more than
// kChannelTolerance, except at most kStrayFraction of the pixels (font hinting and picture
// rasterising may move an edge by a shade). On a mismatch the actual picture and a
// difference picture go to the build's test output and the failure names them.
// MM_UPDATE_REFERENCES=1 writes the references instead of comparing:
//   MM_UPDATE_REFERENCES=1 ctest --preset default -R LookScreenshots
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace app {
class OffscreenCanvas;
}

namespace app::testing {

inline constexpr int kChannelTolerance = 12;
inline constexpr double kStrayFraction = 0.001;

// ARGB pixels, row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

struct PictureDifference {
    bool sameSize = false;
    size_t beyondTolerance = 0;  // pixels with a channel differing by more than the tolerance
    int largestChannelDifference = 0;
    bool Matches(size_t pixelCount) const {
        return sameSize &&
               static_cast<double>(beyondTolerance) <= kStrayFraction * static_cast<double>(pixelCount);
    }
};

PictureDifference Compare(const Picture& actual, const Picture& reference);
// The actual picture faded to grey, with the pixels beyond the tolerance in magenta.
Picture DifferencePicture(const Picture& actual, const Picture& reference);

std::filesystem::path ReferenceFolder();  // tests/app/references in the source tree
std::filesystem::path MismatchFolder();   // where mismatching pictures are written, in the build

bool LoadPng(const std::filesystem::path& file, Picture& out);
bool SavePng(const Picture& picture, const std::filesystem::path& file);

// Compares what the canvas shows with tests/app/references/<name>.png (or, with
// MM_UPDATE_REFERENCES=1, writes it there).
::testing::AssertionResult MatchesReference(const OffscreenCanvas& canvas, std::string_view name);

}  // namespace app::testing
