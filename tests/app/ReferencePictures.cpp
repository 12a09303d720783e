/*
 * Turns a canvas into a pass or fail against a stored PNG. MatchesReference copies the canvas
 * pixels into a Picture, then either saves it as the reference or loads the stored one and hands
 * both to Compare. When too many pixels are off, DifferencePicture marks them and both pictures
 * are saved for a person to look at. Pixels are 32-bit ARGB in memory; LoadPng and SavePng convert
 * at the file boundary, and alpha takes no part in the comparison.
 */
#include "tests/app/ReferencePictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/OffscreenCanvas.h"

namespace app::testing {
namespace {

int Channel(uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xFFu);
}

// The shifts pick red, green and blue and leave out alpha. 0x102030 against 0x142A30 gives 4, 10
// and 0, so the result is 10.
int LargestChannelDifference(uint32_t a, uint32_t b) {
    int largest = 0;
    for (int shift : {16, 8, 0}) largest = std::max(largest, std::abs(Channel(a, shift) - Channel(b, shift)));
    return largest;
}

// Exactly "1" turns writing on; "0", "true" or an empty value still compares.
bool Updating() {
    const char* v = std::getenv("MM_UPDATE_REFERENCES");
    return v && std::string_view(v) == "1";
}

}  // namespace

PictureDifference Compare(const Picture& actual, const Picture& reference) {
    PictureDifference d;
    // The pixel count is checked too, because the loop below indexes both vectors with one
    // counter. On a mismatch the counts stay 0 and sameSize alone makes Matches fail.
    d.sameSize = actual.width == reference.width && actual.height == reference.height &&
                 actual.pixels.size() == reference.pixels.size();
    if (!d.sameSize) return d;
    for (size_t i = 0; i < actual.pixels.size(); ++i) {
        const int diff = LargestChannelDifference(actual.pixels[i], reference.pixels[i]);
        d.largestChannelDifference = std::max(d.largestChannelDifference, diff);
        // With a tolerance of 12, a difference of 12 still passes and 13 is counted.
        if (diff > kChannelTolerance) ++d.beyondTolerance;
    }
    return d;
}

Picture DifferencePicture(const Picture& actual, const Picture& reference) {
    Picture out = actual;
    const bool sameSize = actual.width == reference.width && actual.height == reference.height;
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        const uint32_t p = actual.pixels[i];
        // Different sizes short-circuit here, so the reference is not indexed and the whole
        // picture comes out magenta.
        const bool beyond = !sameSize || LargestChannelDifference(p, reference.pixels[i]) > kChannelTolerance;
        if (beyond) {
            out.pixels[i] = 0xFFFF00FFu;
        } else {
            // The channel sum is at most 765, and 765 / 12 is 63, so greys run from 160 to 223:
            // pale enough for magenta to stand out.
            const uint32_t grey =
                static_cast<uint32_t>(160 + (Channel(p, 16) + Channel(p, 8) + Channel(p, 0)) / 12);
            out.pixels[i] = 0xFF000000u | grey << 16 | grey << 8 | grey;
        }
    }
    return out;
}

std::filesystem::path ReferenceFolder() {
    return std::filesystem::path(MM_SOURCE_DIR) / "tests" / "app" / "references";
}

std::filesystem::path MismatchFolder() {
    return std::filesystem::path(MM_BINARY_DIR) / "test-output" / "references";
}

bool LoadPng(const std::filesystem::path& file, Picture& out) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return false;
    // The file may hold 24-bit or palette pixels; after this each pixel is one uint32_t in the
    // layout Channel expects.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return false;
    out.width = argb->w;
    out.height = argb->h;
    out.pixels.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
    // Copied row by row because a surface's pitch may be larger than width * 4, while Picture has
    // no padding between rows.
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&out.pixels[static_cast<size_t>(y) * static_cast<size_t>(argb->w)],
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    SDL_FreeSurface(argb);
    return true;
}

bool SavePng(const Picture& picture, const std::filesystem::path& file) {
    // Opaque: the canvas has no use for alpha, and an opaque picture compresses better.
    std::vector<uint32_t> opaque = picture.pixels;
    for (uint32_t& p : opaque) p |= 0xFF000000u;
    // The surface borrows the memory of `opaque`, so the vector has to outlive it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(opaque.data(), picture.width, picture.height, 32,
                                                        picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    if (!rgb) return false;
    std::error_code ec;
    // The error code keeps this from throwing; if the folder cannot be made, IMG_SavePNG fails and
    // the caller gets false.
    std::filesystem::create_directories(file.parent_path(), ec);
    const bool ok = IMG_SavePNG(rgb, file.c_str()) == 0;
    SDL_FreeSurface(rgb);
    return ok;
}

::testing::AssertionResult MatchesReference(const OffscreenCanvas& canvas, std::string_view name) {
    const Picture actual{canvas.width(), canvas.height(), canvas.Pixels()};
    const std::filesystem::path reference = ReferenceFolder() / (std::string(name) + ".png");
    if (Updating()) {
        if (!SavePng(actual, reference))
            return ::testing::AssertionFailure() << "cannot write the reference " << reference.string();
        return ::testing::AssertionSuccess() << "wrote " << reference.string();
    }
    Picture expected;
    if (!LoadPng(reference, expected)) {
        return ::testing::AssertionFailure()
               << "no reference picture " << reference.string() << " (" << IMG_GetError()
               << "); create it with: MM_UPDATE_REFERENCES=1 ctest --preset default -R LookScreenshots";
    }
    const PictureDifference d = Compare(actual, expected);
    // The allowance scales with the picture: of 230400 pixels up to 230 may be off, and below 1000
    // pixels none may.
    if (d.Matches(actual.pixels.size())) return ::testing::AssertionSuccess();

    const std::filesystem::path actualFile = MismatchFolder() / (std::string(name) + ".actual.png");
    const std::filesystem::path diffFile = MismatchFolder() / (std::string(name) + ".diff.png");
    SavePng(actual, actualFile);
    SavePng(DifferencePicture(actual, expected), diffFile);
    auto failure = ::testing::AssertionFailure();
    failure << "the picture " << name << " differs from " << reference.string() << ": ";
    if (!d.sameSize) {
        failure << "it is " << actual.width << "x" << actual.height << ", the reference " << expected.width
                << "x" << expected.height;
    } else {
        failure << d.beyondTolerance << " of " << actual.pixels.size() << " pixels differ by more than "
                << kChannelTolerance << " (at most " << fmt::format("{:g}", kStrayFraction * 100.0)
                << "% may), the largest difference is " << d.largestChannelDifference;
    }
    failure << ". Actual: " << actualFile.string() << ", difference (magenta): " << diffFile.string()
            << ". If the new look is right: MM_UPDATE_REFERENCES=1 ctest --preset default -R LookScreenshots";
    return failure;
}

}  // namespace app::testing
