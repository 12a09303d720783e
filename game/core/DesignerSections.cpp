/*
 * Keeps one process-wide table of part readers, guarded by a mutex, and runs those whose key the
 * document holds.
 */
#include "game/core/DesignerSections.h"

#include <mutex>

namespace game {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, DesignerSectionReader> readers;  // by key, so the order of reading is fixed
};

Registry& Sections() {
    static Registry registry;
    return registry;
}

}  // namespace

void RegisterDesignerSection(const std::string& key, DesignerSectionReader read) {
    Registry& r = Sections();
    std::lock_guard lock(r.mutex);
    r.readers[key] = std::move(read);
}

void ReadDesignerSections(const DataFields& root, DesignerSections& into) {
    std::map<std::string, DesignerSectionReader> readers;
    {
        Registry& r = Sections();
        std::lock_guard lock(r.mutex);
        // Copied so that the readers run without the lock: one that registered a part itself would
        // otherwise block on the mutex this thread already holds.
        readers = r.readers;
    }
    for (const auto& [key, read] : readers)
        if (root.Has(key)) read(root.Object(key), into);
}

}  // namespace game
