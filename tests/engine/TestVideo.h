/*
 * Turns a TestVideo description into a file and offers small helpers for raw bytes. WriteTestVideo
 * opens a muxer, then takes one of two ways: frames painted by FillYuv go through the encoder and
 * Drain moves the finished packets to the file, or filler packets are written directly under a
 * codec id of none. Both ways share one ok flag, which stops the later steps after a failure, and
 * one cleanup at the end. The order header, packets, trailer is fixed by libavformat.
 */
#pragma once
// Short videos made by the tests themselves with libavcodec's own MPEG-4 encoder: one plain
// colour per frame, so that a decoded frame tells which one it is. Also the broken files a
// player meets: random bytes, a cut-off file, a file with no picture, one with no decoder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace enginetest {

struct Colour {
    uint8_t r, g, b;
};

struct TestVideo {
    int width = 64;
    int height = 48;
    int fps = 10;
    std::vector<Colour> frames;
    const char* container = "mp4";
    // Written in the container without encoding: a codec no decoder knows.
    bool unknownCodec = false;
};

// Frames of clearly different colours, cycling.
inline std::vector<Colour> DistinctColours(int count) {
    // Six colours, so frame 6 looks like frame 0 again: a colour names its frame only within a run
    // of six.
    static constexpr Colour kPalette[] = {{220, 40, 40},  {40, 200, 60},  {50, 70, 220},
                                          {230, 210, 40}, {200, 60, 200}, {40, 200, 210}};
    std::vector<Colour> out;
    for (int i = 0; i < count; ++i) out.push_back(kPalette[i % 6]);
    return out;
}

namespace detail {

inline void FillYuv(AVFrame* f, Colour c) {
    // BT.601, studio range: what the decoder's conversion undoes.
    const double r = c.r, g = c.g, b = c.b;
    // The cast cuts off the fraction, so the extra 0.5 in each offset makes it round. The first
    // palette colour, 220, 40, 40, gives y = 97.12, stored as 97, with u = 101 and v = 207.
    const auto y = static_cast<uint8_t>(16.5 + 0.257 * r + 0.504 * g + 0.098 * b);
    const auto u = static_cast<uint8_t>(128.5 - 0.148 * r - 0.291 * g + 0.439 * b);
    const auto v = static_cast<uint8_t>(128.5 + 0.439 * r - 0.368 * g - 0.071 * b);
    // Rows are linesize bytes apart, which may be more than the width because of padding, so the
    // offset must not be computed from the width.
    for (int row = 0; row < f->height; ++row)
        for (int x = 0; x < f->width; ++x) f->data[0][row * f->linesize[0] + x] = y;
    // In 4:2:0 one u and one v sample cover two by two pixels: a picture of 64 by 48 has colour
    // planes of 32 by 24.
    for (int row = 0; row < f->height / 2; ++row)
        for (int x = 0; x < f->width / 2; ++x) {
            f->data[1][row * f->linesize[1] + x] = u;
            f->data[2][row * f->linesize[2] + x] = v;
        }
}

inline bool Drain(AVCodecContext* c, AVFormatContext* oc, AVStream* st, AVPacket* pkt) {
    for (;;) {
        const int rc = avcodec_receive_packet(c, pkt);
        // EAGAIN means the encoder wants another frame first, EOF that it has been flushed and is
        // empty. Both are the normal end of this loop.
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
        if (rc < 0) return false;
        // Without its length the muxer's edit list would cut the last frame off.
        if (pkt->duration == 0) pkt->duration = 1;
        // The encoder counts in frames, but writing the header may have given the stream a finer
        // unit. If that were 1/10000 s, frame 3 at 10 fps would become 3000.
        av_packet_rescale_ts(pkt, c->time_base, st->time_base);
        pkt->stream_index = st->index;
        // The muxer takes over the packet's data and leaves the packet blank, so the same one can
        // be filled again in the next round.
        if (av_interleaved_write_frame(oc, pkt) < 0) return false;
    }
}

}  // namespace detail

// Writes the video; a test failure (and false) when libavformat or the encoder refuses.
inline bool WriteTestVideo(const std::filesystem::path& file, const TestVideo& v) {
    AVFormatContext* oc = nullptr;
    if (avformat_alloc_output_context2(&oc, nullptr, v.container, file.c_str()) < 0 || !oc) {
        ADD_FAILURE() << "no " << v.container << " muxer";
        return false;
    }
    bool ok = true;
    AVStream* st = avformat_new_stream(oc, nullptr);
    AVCodecContext* c = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* pkt = av_packet_alloc();
    if (v.unknownCodec) {
        st->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
        // With no codec id, only the tag below says what the stream holds, so a reader finds no
        // decoder to match.
        st->codecpar->codec_id = AV_CODEC_ID_NONE;
        st->codecpar->codec_tag = MKTAG('Z', 'N', 'L', 'O');
        st->codecpar->width = v.width;
        st->codecpar->height = v.height;
        st->time_base = {1, v.fps};
        ok =
            avio_open(&oc->pb, file.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(oc, nullptr) >= 0;
        for (size_t i = 0; ok && i < v.frames.size(); ++i) {
            ok = av_new_packet(pkt, 64) >= 0;
            if (!ok) break;
            // The content is only filler: 64 bytes that repeat the frame's index.
            std::fill(pkt->data, pkt->data + 64, static_cast<uint8_t>(i));
            pkt->pts = pkt->dts = static_cast<int64_t>(i);
            pkt->stream_index = st->index;
            ok = av_interleaved_write_frame(oc, pkt) >= 0;
        }
    } else {
        const AVCodec* enc = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
        c = enc ? avcodec_alloc_context3(enc) : nullptr;
        ok = c != nullptr;
        if (ok) {
            c->width = v.width;
            c->height = v.height;
            c->time_base = {1, v.fps};
            c->framerate = {v.fps, 1};
            c->pix_fmt = AV_PIX_FMT_YUV420P;
            c->gop_size = v.fps;
            // Without B-frames the packets leave the encoder in the order the frames are shown.
            c->max_b_frames = 0;
            // A fixed, fine quantiser instead of a bit rate keeps the plain colours close to what
            // was painted.
            c->flags |= AV_CODEC_FLAG_QSCALE;
            c->global_quality = FF_QP2LAMBDA * 2;
            // Such containers keep the codec's setup data in their header. The flag must be set
            // before the encoder opens, and the parameters are copied to the stream after that, so
            // that they include this data.
            if (oc->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
            ok = avcodec_open2(c, enc, nullptr) >= 0 && avcodec_parameters_from_context(st->codecpar, c) >= 0;
        }
        if (ok) {
            st->time_base = c->time_base;
            ok = avio_open(&oc->pb, file.c_str(), AVIO_FLAG_WRITE) >= 0 &&
                 avformat_write_header(oc, nullptr) >= 0;
        }
        if (ok) {
            frame->format = AV_PIX_FMT_YUV420P;
            frame->width = v.width;
            frame->height = v.height;
            ok = av_frame_get_buffer(frame, 0) >= 0;
        }
        for (size_t i = 0; ok && i < v.frames.size(); ++i) {
            // The encoder may still hold the buffer of the previous frame; this gives the frame a
            // buffer of its own before it is painted over.
            ok = av_frame_make_writable(frame) >= 0;
            detail::FillYuv(frame, v.frames[i]);
            frame->pts = static_cast<int64_t>(i);
            ok = ok && avcodec_send_frame(c, frame) >= 0 && detail::Drain(c, oc, st, pkt);
        }
        // A null frame tells the encoder that no more will come, so Drain can fetch what it still
        // holds back.
        ok = ok && avcodec_send_frame(c, nullptr) >= 0 && detail::Drain(c, oc, st, pkt);
    }
    if (ok) ok = av_write_trailer(oc) >= 0;
    // Stays null when the file could not be opened. The file is closed only after the trailer,
    // which still writes to it.
    if (oc->pb) avio_closep(&oc->pb);
    av_packet_free(&pkt);
    av_frame_free(&frame);
    avcodec_free_context(&c);
    avformat_free_context(oc);
    if (!ok) ADD_FAILURE() << "the test video " << file << " cannot be written";
    return ok;
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the file is complete when the
    // function returns. An existing file is replaced.
    std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string RandomBytes(size_t n, uint32_t seed) {
    // The standard fixes the sequence of this generator, so a seed gives the same bytes on every
    // platform and a failing test can be repeated.
    std::mt19937 gen(seed);
    std::string out(n, '\0');
    for (char& ch : out) ch = static_cast<char>(gen() & 0xFF);
    return out;
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace enginetest
