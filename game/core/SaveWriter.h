#pragma once
// Writes encoded saves off the frame, on one worker thread: one write at a time, and the newest
// state wins (a save handed in while another waits replaces it; the one being written finishes).
// Waiting for a write always has a time limit, and so has the end: a write that never finishes
// (a disk that stopped answering) is left behind rather than hang the quit.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace game {

class SaveWriter {
public:
    // Writes one encoded save; true when it is safely on the disk. Called on the worker only.
    using WriteFn = std::function<bool(const std::vector<uint8_t>&)>;

    // How long the end waits for the last write.
    static constexpr std::chrono::milliseconds kQuitWait{5000};

    explicit SaveWriter(WriteFn write, std::chrono::milliseconds quitWait = kQuitWait);
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Hands in a save and returns at once; the number names it for WaitFor.
    uint64_t Submit(std::vector<uint8_t> bytes);
    // Waits until save `ticket`, or a newer one that replaced it, is written. False when that
    // write failed or the time ran out first.
    bool WaitFor(uint64_t ticket, std::chrono::milliseconds limit);
    // Waits until nothing is waiting or being written; false when the time ran out first.
    bool WaitIdle(std::chrono::milliseconds limit);

    struct Counts {
        uint64_t submitted = 0;
        uint64_t written = 0;     // writes that succeeded
        uint64_t failed = 0;      // writes that failed (logged by the writer)
        uint64_t superseded = 0;  // saves replaced by a newer one before their turn
    };
    Counts counts() const;

private:
    struct State;
    std::shared_ptr<State> _state;
    std::thread _worker;
    std::chrono::milliseconds _quitWait;
};

}  // namespace game
