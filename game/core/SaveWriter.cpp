/*
 * Hands encoded saves from the caller to one worker thread through a single pending slot in a
 * shared State. Submit fills the slot under a ticket; the worker empties it, runs the write
 * outside the lock and records ticket and result. One condition variable carries both directions:
 * it wakes the worker for new work or the stop, and the waiting callers after a finished write.
 */
#include "game/core/SaveWriter.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/Debug.h"

namespace game {

struct SaveWriter::State {
    WriteFn write;
    mutable std::mutex mutex;
    std::condition_variable changed;
    // The ticket and bytes of the next save. A single slot, so a burst of saves costs at most one
    // more write.
    std::optional<std::pair<uint64_t, std::vector<uint8_t>>> pending;
    bool writing = false;
    bool stop = false;
    uint64_t nextTicket = 0;
    uint64_t lastDone = 0;  // the ticket of the last finished write
    bool lastOk = true;
    Counts counts;

    bool Idle() const { return !pending && !writing; }
};

SaveWriter::SaveWriter(WriteFn write, std::chrono::milliseconds quitWait)
    : _state(std::make_shared<State>()), _quitWait(quitWait) {
    // Set before the thread starts and not changed after, so the worker calls it without the
    // mutex.
    _state->write = std::move(write);
    // The worker holds the state too: when the end leaves a stuck write behind, what the write
    // uses stays alive with it.
    std::shared_ptr<State> s = _state;
    _worker = std::thread([s] {
        while (true) {
            std::vector<uint8_t> bytes;
            uint64_t ticket = 0;
            {
                std::unique_lock lock(s->mutex);
                s->changed.wait(lock, [&] { return s->pending || s->stop; });
                // Pending is tested before stop, so a save handed in just before the end is still
                // written.
                if (!s->pending) return;  // stopping, nothing left to write
                ticket = s->pending->first;
                bytes = std::move(s->pending->second);
                s->pending.reset();
                // Set under the same lock that empties the slot, so Idle() can't come out true
                // between taking a save and writing it.
                s->writing = true;
            }
            bool ok = false;
            // An exception leaving a thread's function would end the process; here it counts as a
            // failed write, with ok still false.
            try {
                ok = s->write(bytes);
            } catch (const std::exception& e) {
                engine::Debug::LogError("Save: the save could not be written: {}", e.what());
            }
            {
                std::lock_guard lock(s->mutex);
                s->writing = false;
                s->lastDone = ticket;
                s->lastOk = ok;
                (ok ? s->counts.written : s->counts.failed) += 1;
            }
            s->changed.notify_all();
        }
    });
}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(_state->mutex);
        _state->stop = true;
    }
    _state->changed.notify_all();
    if (WaitIdle(_quitWait)) {
        _worker.join();
        return;
    }
    engine::Debug::LogError("Save: the last save is still being written after {} s; the game ends without it",
                            std::chrono::duration<double>(_quitWait).count());
    // A std::thread destroyed while joinable calls std::terminate, so the stuck worker must be let
    // go.
    _worker.detach();
}

uint64_t SaveWriter::Submit(std::vector<uint8_t> bytes) {
    uint64_t ticket;
    {
        std::lock_guard lock(_state->mutex);
        ticket = ++_state->nextTicket;
        // With ticket 1 being written, tickets 2 and 3 leave 3 in the slot and superseded at 1.
        if (_state->pending) _state->counts.superseded += 1;
        _state->pending.emplace(ticket, std::move(bytes));
        _state->counts.submitted += 1;
    }
    _state->changed.notify_all();
    return ticket;
}

bool SaveWriter::WaitFor(uint64_t ticket, std::chrono::milliseconds limit) {
    std::unique_lock lock(_state->mutex);
    // Tickets only grow, so >= also covers a replaced save: waiting for 2 ends when 3 is done,
    // with 3's result.
    if (!_state->changed.wait_for(lock, limit, [&] { return _state->lastDone >= ticket; })) return false;
    return _state->lastOk;
}

bool SaveWriter::WaitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(_state->mutex);
    return _state->changed.wait_for(lock, limit, [&] { return _state->Idle(); });
}

SaveWriter::Counts SaveWriter::counts() const {
    std::lock_guard lock(_state->mutex);
    return _state->counts;
}

}  // namespace game
