#pragma once
// The test store's receipts in the data folder (receipts.json): one per paid purchase, pending
// until the game has granted it. The file is written crash-safe and carries a version and a
// checksum over its receipts. Reading is bounded and checks every field; a file that fails any
// check (damaged, edited by hand, from a newer game) is moved aside, logged, and grants nothing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Receipt {
    enum class State { Pending, Completed };
    std::string transactionID;
    std::string productID;
    std::string payload;
    State state = State::Pending;
    int64_t time = 0;  // when it was paid, seconds since the epoch
    bool operator==(const Receipt&) const = default;
};

class ReceiptsFile {
public:
    static constexpr std::string_view kFileName = "receipts.json";
    static constexpr int kVersion = 1;
    static constexpr std::size_t kMaxBytes = 1u << 20;
    static constexpr std::size_t kMaxReceipts = 1000;
    static constexpr std::size_t kMaxIdBytes = 64;
    static constexpr std::size_t kMaxPayloadBytes = 1024;

    explicit ReceiptsFile(std::filesystem::path file);
    const std::filesystem::path& Path() const { return _file; }

    struct Loaded {
        std::vector<Receipt> receipts;
        // The file was there and refused: why, and where it was moved (empty if it could not be).
        std::optional<std::string> problem;
        std::filesystem::path keptAs;
    };
    // No file is no receipt. A refused file is kept aside.
    Loaded Load() const;
    // False, with a log line, when the file cannot be written; it is then as it was.
    bool Save(const std::vector<Receipt>& receipts) const;

    static std::string Encode(const std::vector<Receipt>& receipts);
    // The receipts of a file's text, or why it is refused.
    struct Decoded {
        std::vector<Receipt> receipts;
        std::string error;  // empty when it is good
    };
    static Decoded Decode(std::string_view text);
    // A transaction identifier or product identifier as the file allows it.
    static bool ValidId(std::string_view id);

private:
    std::filesystem::path _file;
};

}  // namespace platform
