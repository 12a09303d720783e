// Feeds arbitrary bytes to the save decoder. Two ways in: the bytes as a whole file (header
// checks), and the bytes after a header as a payload behind a valid header, so that mutations
// reach the record reader past the checksum. Whatever decodes must encode again, and that
// encoding must decode to a record that encodes to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "game/core/SaveCodec.h"

namespace {

void CheckRoundTrip(const game::SaveDecodeResult& decoded) {
    if (!decoded.Ok()) return;
    const std::vector<uint8_t> once = game::SaveCodec::Encode(*decoded.Data);
    const game::SaveDecodeResult again = game::SaveCodec::Decode(once);
    if (!again.Ok()) __builtin_trap();
    if (game::SaveCodec::Encode(*again.Data) != once) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    CheckRoundTrip(game::SaveCodec::Decode(bytes));

    // A seed is a real save file: its payload is what the second way in mutates.
    const std::span<const uint8_t> payload =
        size >= game::SaveCodec::HeaderSize ? bytes.subspan(game::SaveCodec::HeaderSize) : bytes;
    CheckRoundTrip(game::SaveCodec::Decode(game::SaveCodec::WrapPayload(payload)));
    return 0;
}
