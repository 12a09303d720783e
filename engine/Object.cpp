#include "engine/Object.h"

namespace engine {
namespace {

struct SlotEntry {
    Object* object = nullptr;
    uint32_t generation = 0;
};

struct Registry {
    std::vector<SlotEntry> slots;
    std::vector<uint32_t> freeSlots;
    uint32_t nextGeneration = 1;
};

Registry& Reg() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    auto& reg = Reg();
    if (!reg.freeSlots.empty()) {
        _slot = reg.freeSlots.back();
        reg.freeSlots.pop_back();
    } else {
        _slot = static_cast<uint32_t>(reg.slots.size());
        reg.slots.emplace_back();
    }
    _generation = reg.nextGeneration++;
    reg.slots[_slot] = {this, _generation};
}

Object::~Object() {
    auto& reg = Reg();
    reg.slots[_slot] = {nullptr, 0};
    reg.freeSlots.push_back(_slot);
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    auto& reg = Reg();
    if (slot >= reg.slots.size()) return nullptr;
    const SlotEntry& s = reg.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

}  // namespace engine
