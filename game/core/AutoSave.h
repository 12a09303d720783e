#pragma once
// Saves on its own, so that a kill, a crash or a power cut loses little: every
// `intervalSeconds` of play, and `soonSeconds` after a moment the player would hate to lose.
// Those moments are read from one signal, the records' change: a store bought (a business's
// count), a manager hired or upgraded, an upgrade bought, gems gained or spent, an award
// collected. The state is encoded on the frame and written on the save worker (PersistData).
#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/Event.h"

namespace game {

class AutoSave : public engine::Component {
public:
    // Designer values (scene.json "save").
    float intervalSeconds = 30.0f;
    float soonSeconds = 1.0f;

    // Saves started by this component, for the log and the tests.
    int64_t saves() const { return _saves; }

    // A digest of what the moments above change; equal digests, nothing to save soon.
    static uint64_t RecordsDigest();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void SaveNow();
    double _sincePlaySaved = 0.0;     // seconds of play since the last save
    std::optional<double> _soonIn;    // seconds left until a save asked for by a change
    std::optional<uint64_t> _digest;  // the records as last seen
    int64_t _saves = 0;
    engine::ScopedConnection _loaded;
};

}  // namespace game
