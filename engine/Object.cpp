/*
 * Claims a registry slot on construction, reusing freed ones under a fresh generation so that old
 * handles miss, and empties it on destruction.
 */
#include "engine/Object.h"

namespace engine {

Object::Object() {
    if (!s_freeSlots.empty()) {
        _slot = s_freeSlots.back();
        s_freeSlots.pop_back();
    } else {
        _slot = static_cast<uint32_t>(s_slots.size());
        s_slots.emplace_back();
    }
    _generation = s_nextGeneration++;
    s_slots[_slot] = {this, _generation};
}

Object::~Object() {
    s_slots[_slot] = {nullptr, 0};
    s_freeSlots.push_back(_slot);
    ++s_ended;
}

}  // namespace engine
