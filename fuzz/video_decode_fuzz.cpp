// Feeds arbitrary bytes to the splash video's decoder, as the file at data/Zenlo.mp4: it must
// refuse them with a reason or play them, frame by frame, without a write or a read outside
// its buffers and within its picture bounds.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/VideoDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::VideoDecodeOutcome outcome = fuzz::DecodeVideoBytes(std::span<const uint8_t>(data, size));
    if (!outcome.opened && outcome.error.empty()) __builtin_trap();
    return 0;
}
