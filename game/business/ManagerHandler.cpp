#include "game/business/ManagerHandler.h"

#include "game/business/BusinessHandler.h"
#include "game/business/ManagerUI.h"
#include "game/core/PersistData.h"
#include "game/core/SavedRecordOwner.h"

namespace game {

namespace {
// What persistence needs of a manager: its record, and its row refreshed after a load.
[[maybe_unused]] const bool kSaved = SavedRecordOwner<ManagerHandler, ManagerModel>::Register(
    [](const engine::Ref<ManagerHandler>& h) {
        const ManagerHandler* m = h.Get();
        return m ? m->ManagerInfo : nullptr;
    },
    [](const engine::Ref<ManagerHandler>& h) {
        if (ManagerHandler* m = h.Get()) m->SetManagerUI();
    });
}  // namespace

ManagerHandler::ManagerHandler() = default;
ManagerHandler::~ManagerHandler() = default;

BusinessHandler* ManagerHandler::Business() const {
    if (PersistData* persist = PersistData::instance) {
        for (const auto& ref : persist->BusinessesHandlers) {
            BusinessHandler* b = ref.Get();
            if (b && b->BusinessInfo && b->BusinessInfo->Id == ManagerInfo->BusinessId) return b;
        }
    }
    // Kept for the pointer's sake, but with a fresh empty record at each call, so nothing done
    // to it carries over to the next caller.
    if (!_noBusiness) _noBusiness = std::make_unique<BusinessHandler>();
    _noBusiness->BusinessInfo = std::make_shared<BusinessModel>();
    return _noBusiness.get();
}

void ManagerHandler::SetManagerUI() {
    if (!gameObject()) return;
    if (ManagerUI* row = GetComponent<ManagerUI>()) row->UpdateUI();
}

}  // namespace game
