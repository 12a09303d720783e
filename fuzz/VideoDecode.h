#pragma once
// What the splash does with a video file, from its bytes: opened, then every frame decoded and
// converted to RGBA (at most kMaxFrames), each picture read to its last byte. Shared by the fuzz
// target and the test that plays its regression files, so both check the very same thing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/video/VideoDecoder.h"

namespace fuzz {

struct VideoDecodeOutcome {
    bool opened = false;
    int frames = 0;
    std::string error;  // why it was refused or broke off; empty when it played to its end
};

inline constexpr int kMaxFrames = 64;

inline VideoDecodeOutcome DecodeVideoBytes(std::span<const uint8_t> bytes) {
    VideoDecodeOutcome out;
    engine::VideoDecoder::OpenResult r =
        engine::VideoDecoder::OpenBytes(std::string(bytes.begin(), bytes.end()), "fuzz.mp4");
    if (!r.decoder) {
        out.error = r.error;
        return out;
    }
    out.opened = true;
    engine::VideoDecoder& d = *r.decoder;
    if (d.width() <= 0 || d.height() <= 0 || d.width() > engine::VideoDecoder::kMaxDimension ||
        d.height() > engine::VideoDecoder::kMaxDimension ||
        int64_t{d.width()} * d.height() > engine::VideoDecoder::kMaxPixels || d.rgbaStride() < d.width() * 4)
        __builtin_trap();
    while (out.frames < kMaxFrames && d.DecodeNext()) {
        const std::span<const uint8_t> rgba = d.ConvertToRgba();
        const size_t need = static_cast<size_t>(d.rgbaStride()) * static_cast<size_t>(d.height() - 1) +
                            static_cast<size_t>(d.width()) * 4u;
        if (rgba.size() < need) __builtin_trap();
        // Every row's last pixel read: the sanitizer checks the picture lies inside its buffer.
        unsigned sum = 0;
        for (int y = 0; y < d.height(); ++y)
            sum += rgba[static_cast<size_t>(y) * static_cast<size_t>(d.rgbaStride()) +
                        static_cast<size_t>(d.width()) * 4u - 1u];
        if (sum > 255u * static_cast<unsigned>(d.height())) __builtin_trap();
        ++out.frames;
    }
    out.error = d.error();
    return out;
}

}  // namespace fuzz
