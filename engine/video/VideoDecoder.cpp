/*
 * Turns a video file's bytes into timed RGBA pictures with FFmpeg. OpenBytes lets FFmpeg read the
 * bytes through MemorySource, picks a video stream, starts its codec and allocates a single output
 * picture; Handles owns all of that. DecodeNext then feeds packets to the codec until a frame
 * comes out and works out its time, and ConvertToRgba writes that frame into the output picture.
 * Both use the same frame in Handles, so a picture must be converted before the next DecodeNext.
 * The end of the stream or a failure sets _ended, after which DecodeNext returns false at once.
 */
#include "engine/video/VideoDecoder.h"

#include <fmt/format.h>
#include <fmt/std.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/FileReader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine {
namespace {

constexpr int kIoBufferBytes = 32 * 1024;
// Rows of the converted picture start on this many bytes: what the converter's widest vector
// writes need (a row of 700 pixels is written in blocks of 16, into the next 64 bytes).
constexpr int kRowAlign = 64;

// av_strerror writes a generic text for a code it does not know, so its result needs no check.
std::string AvReason(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg's own messages would go to the terminal; the reasons come back through our log.
void QuietFfmpeg() {
    // The log level belongs to the whole process, so one call serves every decoder; call_once
    // keeps two threads from both making it.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

// The file's bytes, read by FFmpeg through a custom I/O context.
struct MemorySource {
    std::string bytes;
    size_t pos = 0;

    // Copies at most `size` bytes and moves pos on. With 10 bytes left and 32768 asked for it
    // returns 10, and the next call returns AVERROR_EOF, FFmpeg's sign for the end.
    static int Read(void* opaque, uint8_t* buf, int size) {
        auto* s = static_cast<MemorySource*>(opaque);
        const size_t left = s->bytes.size() - s->pos;
        if (left == 0) return AVERROR_EOF;
        const size_t n = std::min(left, static_cast<size_t>(size));
        std::memcpy(buf, s->bytes.data() + s->pos, n);
        s->pos += n;
        return static_cast<int>(n);
    }
    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        auto* s = static_cast<MemorySource*>(opaque);
        const auto size = static_cast<int64_t>(s->bytes.size());
        int64_t to = 0;
        // AVSEEK_FORCE is a flag added to whence, so it is masked off first. AVSEEK_SIZE asks for
        // the length and leaves pos alone.
        switch (whence & ~AVSEEK_FORCE) {
            case AVSEEK_SIZE:
                return size;
            case SEEK_SET:
                to = offset;
                break;
            case SEEK_CUR:
                to = static_cast<int64_t>(s->pos) + offset;
                break;
            case SEEK_END:
                to = size + offset;
                break;
            default:
                return AVERROR(EINVAL);
        }
        // Keeps pos within 0 to size, or the subtraction in Read would wrap. Seeking to size
        // itself is allowed: the next read reports the end.
        if (to < 0 || to > size) return AVERROR(EINVAL);
        s->pos = static_cast<size_t>(to);
        return to;
    }
};

}  // namespace

// Owns what FFmpeg allocates for one decoder. io keeps the address of source, so the struct must
// stay where it was made. The pointers start null and the free calls accept null, so an open that
// stops halfway is cleaned up by the same destructor.
struct VideoDecoder::Handles {
    MemorySource source;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* sws = nullptr;
    int stream = -1;
    AVRational timeBase{1, 1};
    // The converted picture, allocated by FFmpeg: aligned rows with the padding its converter
    // writes into (whole blocks of pixels, past width x 4 bytes for most widths).
    uint8_t* rgba[4] = {};
    int rgbaLinesize[4] = {};
    size_t rgbaBytes = 0;

    Handles() = default;
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
    ~Handles() {
        sws_freeContext(sws);
        av_freep(&rgba[0]);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        // The format context reads through io: it goes first.
        avformat_close_input(&format);
        // FFmpeg may have replaced the buffer it was given, so the one io holds now is freed.
        // avio_context_free does not free it.
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
    }
};

VideoDecoder::VideoDecoder(std::filesystem::path file)
    : _file(std::move(file)), _h(std::make_unique<Handles>()) {}

// Defined here because unique_ptr needs the complete Handles type to delete it.
VideoDecoder::~VideoDecoder() = default;

// Returns false in every case, so that DecodeNext can return its result directly.
bool VideoDecoder::Fail(std::string reason) {
    _error = fmt::format("{}: {}", _file, reason);
    _ended = true;
    return false;
}

VideoDecoder::OpenResult VideoDecoder::Open(const std::filesystem::path& file) {
    FileReadResult read = FileReader::Read(file, kMaxFileBytes);
    if (read.Missing()) return {nullptr, fmt::format("{}: no such file", file)};
    if (!read.Ok()) return {nullptr, fmt::format("{}: {}", file, read.Reason)};
    return OpenBytes(std::move(read.Bytes), file);
}

VideoDecoder::OpenResult VideoDecoder::OpenBytes(std::string bytes, const std::filesystem::path& file) {
    QuietFfmpeg();
    OpenResult result;
    std::unique_ptr<VideoDecoder> d(new VideoDecoder(file));
    // d is destroyed when OpenBytes returns, so a refusal also releases whatever was set up by
    // then.
    auto refuse = [&](std::string reason) {
        result.error = fmt::format("{}: {}", file, reason);
        return std::move(result);
    };
    if (bytes.empty()) return refuse("the file is empty");
    if (bytes.size() > kMaxFileBytes) return refuse(fmt::format("larger than {} bytes", kMaxFileBytes));
    Handles& h = *d->_h;
    h.source.bytes = std::move(bytes);

    // Must come from av_malloc, since FFmpeg may free or reallocate it. It belongs to io once the
    // context exists; until then it is freed by hand.
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
    if (!buffer) return refuse("out of memory");
    h.io = avio_alloc_context(buffer, kIoBufferBytes, 0, &h.source, &MemorySource::Read, nullptr,
                              &MemorySource::Seek);
    if (!h.io) {
        av_free(buffer);
        return refuse("out of memory");
    }
    h.format = avformat_alloc_context();
    if (!h.format) return refuse("out of memory");
    // With pb already set, avformat_open_input reads through the callbacks and needs no file name.
    h.format->pb = h.io;
    // On failure avformat_open_input frees the context and clears the pointer.
    if (int rc = avformat_open_input(&h.format, nullptr, nullptr, nullptr); rc < 0)
        return refuse(fmt::format("not a video file FFmpeg can read ({})", AvReason(rc)));
    // Reads some way into the stream for details a header may leave out, such as the picture size
    // checked below.
    if (int rc = avformat_find_stream_info(h.format, nullptr); rc < 0)
        return refuse(fmt::format("its streams cannot be read ({})", AvReason(rc)));

    const AVCodec* codec = nullptr;
    h.stream = av_find_best_stream(h.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (h.stream == AVERROR_STREAM_NOT_FOUND) return refuse("it holds no video stream");
    if (h.stream < 0 || !codec) {
        // Only for the message: the first video stream supplies the name of the codec that has no
        // decoder.
        const AVStream* any = nullptr;
        for (unsigned i = 0; i < h.format->nb_streams && !any; ++i)
            if (h.format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) any = h.format->streams[i];
        return refuse(fmt::format("FFmpeg has no decoder for its video ({})",
                                  any ? avcodec_get_name(any->codecpar->codec_id) : "unknown codec"));
    }
    AVStream* stream = h.format->streams[h.stream];
    const int w = stream->codecpar->width, ht = stream->codecpar->height;
    if (w <= 0 || ht <= 0) return refuse("its picture has no size");
    if (w > kMaxDimension || ht > kMaxDimension)
        return refuse(
            fmt::format("its picture of {}x{} is larger than {} pixels a side", w, ht, kMaxDimension));
    // Both sides can be within their limit and the area still too large: 4096x1024 is exactly
    // 4194304 pixels and passes, 4096x1025 does not.
    if (static_cast<int64_t>(w) * ht > kMaxPixels)
        return refuse(fmt::format("its picture of {}x{} has more than {} pixels", w, ht, kMaxPixels));

    h.codec = avcodec_alloc_context3(codec);
    if (!h.codec) return refuse("out of memory");
    if (int rc = avcodec_parameters_to_context(h.codec, stream->codecpar); rc < 0)
        return refuse(fmt::format("its decoder cannot be set up ({})", AvReason(rc)));
    // One thread: a frame comes out for every packet that goes in, with no delay to fill.
    h.codec->thread_count = 1;
    // The codec itself refuses a frame larger than ours (a size in the bitstream, not the header).
    h.codec->max_pixels = kMaxPixels;
    if (int rc = avcodec_open2(h.codec, codec, nullptr); rc < 0)
        return refuse(fmt::format("its {} decoder cannot start ({})", codec->name, AvReason(rc)));
    h.packet = av_packet_alloc();
    h.frame = av_frame_alloc();
    if (!h.packet || !h.frame) return refuse("out of memory");

    h.timeBase = stream->time_base;
    const AVRational rate = av_guess_frame_rate(h.format, stream, nullptr);
    const double fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
    // frameDuration divides by this, so it must not be 0. A rate of 30000/1001 stays at about
    // 29.97; an unknown one, or one outside 1 to 240, becomes 30.
    d->_frameRate = fps >= 1.0 && fps <= 240.0 ? fps : 30.0;
    d->_width = w;
    d->_height = ht;
    const int bytesAll = av_image_alloc(h.rgba, h.rgbaLinesize, w, ht, AV_PIX_FMT_RGBA, kRowAlign);
    if (bytesAll < 0) return refuse("out of memory");
    h.rgbaBytes = static_cast<size_t>(bytesAll);
    // ConvertToRgba can return this buffer before any frame is decoded, so it starts as zeros.
    std::memset(h.rgba[0], 0, h.rgbaBytes);
    // Rows are padded: a width of 700 needs 2800 bytes and gets 2816, the next multiple of 64.
    d->_stride = h.rgbaLinesize[0];
    result.decoder = std::move(d);
    return result;
}

bool VideoDecoder::DecodeNext() {
    if (_ended) return false;
    Handles& h = *_h;
    for (;;) {
        // Asked before any packet is sent, because one packet may give no frame or several. The
        // call drops the previous frame first, even when it brings no new one.
        const int got = avcodec_receive_frame(h.codec, h.frame);
        if (got == 0) {
            // The output buffer and its row length were fixed for the first size, so a frame of
            // another size ends the video.
            if (h.frame->width != _width || h.frame->height != _height) {
                return Fail(fmt::format("its picture changes size mid-stream ({}x{} to {}x{})", _width,
                                        _height, h.frame->width, h.frame->height));
            }
            const int64_t pts = h.frame->best_effort_timestamp;
            if (pts == AV_NOPTS_VALUE) {
                // No time stamps: frames follow each other at the frame rate.
                _frameTime = _haveFirstTime ? _frameTime + frameDuration() : 0.0;
            } else {
                // Times count from the first stamp: in units of 1/90000, a first stamp of 180000
                // and a current one of 183000 give 3000/90000, about 0.033 seconds. A stamp before
                // the first counts as 0.
                if (!_haveFirstTime) _firstPts = pts;
                _frameTime = std::max(0.0, static_cast<double>(pts - _firstPts) * av_q2d(h.timeBase));
            }
            _haveFirstTime = true;
            return true;
        }
        if (got == AVERROR_EOF) {
            _ended = true;
            return false;
        }
        if (got != AVERROR(EAGAIN)) return Fail(fmt::format("a frame cannot be decoded ({})", AvReason(got)));
        // No input is left after the null packet, so a decoder still asking for more would keep
        // this loop turning.
        if (_draining) {
            _ended = true;
            return false;
        }
        // The decoder wants more: the next packet of our stream, or the end.
        const int rc = av_read_frame(h.format, h.packet);
        if (rc == AVERROR_EOF) {
            _draining = true;
            // A null packet says that no input follows; the codec then hands out the frames it
            // still holds and reports AVERROR_EOF.
            avcodec_send_packet(h.codec, nullptr);
            continue;
        }
        if (rc < 0) return Fail(fmt::format("the file cannot be read on ({})", AvReason(rc)));
        if (h.packet->stream_index == h.stream) {
            const int sent = avcodec_send_packet(h.codec, h.packet);
            // The codec takes its own reference to the data, so ours is dropped whether or not the
            // send worked.
            av_packet_unref(h.packet);
            // A damaged packet costs its frame, not the video.
            if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA)
                return Fail(fmt::format("a frame cannot be decoded ({})", AvReason(sent)));
        } else {
            av_packet_unref(h.packet);
        }
    }
}

std::span<const uint8_t> VideoDecoder::ConvertToRgba() {
    Handles& h = *_h;
    const std::span<const uint8_t> picture(h.rgba[0], h.rgbaBytes);
    // With no frame to convert, or after a DecodeNext that brought none, the buffer goes back as
    // it stands: zeros or the last converted picture.
    if (!_haveFirstTime || !h.frame->data[0]) return picture;
    // Returns the same context while size and pixel format stay the same; otherwise it frees the
    // old one and makes another.
    h.sws = sws_getCachedContext(h.sws, _width, _height, static_cast<AVPixelFormat>(h.frame->format), _width,
                                 _height, AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr);
    if (!h.sws) {
        // The span returned still holds the earlier bytes; only error() and ended() show the
        // failure.
        Fail("its pictures cannot be converted to RGBA");
        return picture;
    }
    sws_scale(h.sws, h.frame->data, h.frame->linesize, 0, _height, h.rgba, h.rgbaLinesize);
    return picture;
}

}  // namespace engine
