#pragma once
// The parts of the designer file that belong to a subsystem above core ("creatures", "effects",
// "birds"): the subsystem registers the reader of its part once, before the file is read, and
// the designer data then holds what each read, or the part's defaults when the file has none.
// So the designer data is read and checked as a whole while core knows none of those types.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "game/core/DataReader.h"

namespace game {

class DesignerSections {
public:
    // What the part of type T read, or T's defaults.
    template <class T>
    const T& Get() const {
        if (auto it = _values.find(std::type_index(typeid(T))); it != _values.end())
            return *static_cast<const T*>(it->second.get());
        static const T defaults{};
        return defaults;
    }
    template <class T>
    void Put(T value) {
        _values[std::type_index(typeid(T))] = std::make_shared<const T>(std::move(value));
    }

private:
    std::map<std::type_index, std::shared_ptr<const void>> _values;
};

using DesignerSectionReader = std::function<void(const DataFields&, DesignerSections&)>;

// Registers (or replaces) the reader of the top-level part `key`.
void RegisterDesignerSection(const std::string& key, DesignerSectionReader read);

template <class T>
void RegisterDesignerSection(const std::string& key, T (*read)(const DataFields&)) {
    RegisterDesignerSection(key, [read](const DataFields& f, DesignerSections& s) { s.Put(read(f)); });
}

// Reads every registered part that `root` holds into `into`.
void ReadDesignerSections(const DataFields& root, DesignerSections& into);

}  // namespace game
