#pragma once
// Decodes the picture of a video file, frame by frame, into RGBA through FFmpeg. The file is
// read whole through the checked FileReader (regular files only, size-capped), so a named
// pipe or a device at the path never blocks, and FFmpeg never opens anything by name.
// Errors name the file and FFmpeg's reason. A picture is at most kMaxDimension pixels a side and
// kMaxPixels in all; FFmpeg is told the same, so no frame of a hostile file allocates more.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace engine {

class VideoDecoder {
public:
    static constexpr std::size_t kMaxFileBytes = 64u << 20;
    static constexpr int kMaxDimension = 4096;
    static constexpr int kMaxPixels = 2048 * 2048;

    struct OpenResult {
        std::unique_ptr<VideoDecoder> decoder;  // null when the file cannot be played
        std::string error;                      // "<file>: <reason>" when it cannot
    };
    static OpenResult Open(const std::filesystem::path& file);
    // The same from the file's bytes in memory; `name` is what the messages call it.
    static OpenResult OpenBytes(std::string bytes, const std::filesystem::path& name);

    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    double frameRate() const { return _frameRate; }
    // How long one frame stays on screen, from the frame rate.
    double frameDuration() const { return 1.0 / _frameRate; }
    const std::filesystem::path& file() const { return _file; }

    // Decodes the next frame; false at the end of the stream or on an error (error() says).
    bool DecodeNext();
    // The presentation time of the last decoded frame, in seconds from the first frame.
    double frameTime() const { return _frameTime; }
    // Converts the last decoded frame to RGBA bytes, kept until the next call: rgbaStride()
    // bytes from one row to the next (width x 4 rounded up as FFmpeg's converter needs them).
    std::span<const uint8_t> ConvertToRgba();
    int rgbaStride() const { return _stride; }
    bool ended() const { return _ended; }
    const std::string& error() const { return _error; }

private:
    struct Handles;
    explicit VideoDecoder(std::filesystem::path file);
    bool Fail(std::string reason);

    std::filesystem::path _file;
    std::unique_ptr<Handles> _h;
    int _width = 0;
    int _height = 0;
    int _stride = 0;
    double _frameRate = 30.0;
    double _frameTime = 0.0;
    bool _haveFirstTime = false;
    int64_t _firstPts = 0;
    bool _ended = false;
    bool _draining = false;
    std::string _error;
};

}  // namespace engine
