#pragma once
// What persistence needs of the components that own saved records. Persistence keeps the scene's
// lists of them (BusinessHandler, ManagerHandler, AchievementHandler) knowing only their names:
// the subsystem that owns each kind fills in here how to reach a component's record and what to
// refresh once a load has restored it, so that core depends on no subsystem.
//
//   [[maybe_unused]] const bool kSaved = SavedRecordOwner<ManagerHandler, ManagerModel>::Register(
//       [](const engine::Ref<ManagerHandler>& m) { return m ? m->ManagerInfo : nullptr; },
//       [](const engine::Ref<ManagerHandler>& m) { if (m) m->SetManagerUI(); });
#include <memory>

#include "engine/Object.h"

namespace game {

template <class Handler, class Model>
class SavedRecordOwner {
public:
    // The record the component owns (the very object a save writes); null when it is gone.
    using RecordFn = std::shared_ptr<Model> (*)(const engine::Ref<Handler>&);
    // After a load restored the record (a business's with the time away applied).
    using RestoredFn = void (*)(const engine::Ref<Handler>&);

    // Once, by the subsystem of Handler, as its source file is initialised; true, so that it
    // can initialise a constant there.
    static bool Register(RecordFn record, RestoredFn restored = nullptr) {
        _record = record;
        _restored = restored;
        return true;
    }
    static bool Registered() { return _record != nullptr; }

    static std::shared_ptr<Model> RecordOf(const engine::Ref<Handler>& component) {
        return _record ? _record(component) : nullptr;
    }
    static void Restored(const engine::Ref<Handler>& component) {
        if (_restored) _restored(component);
    }

private:
    static inline RecordFn _record = nullptr;
    static inline RestoredFn _restored = nullptr;
};

}  // namespace game
