/*
 * Keeps typed values in one map, with the typed getters going through Find and the setters through
 * Set.
 */
#include "engine/PreferenceStore.h"

namespace engine {

// get_if gives null for another type, so a wrong type and an absent key look alike to the getters:
// after SetInt("a", 3), GetFloat("a", 1.5f) returns 1.5. The pointer is valid until the key is
// changed or erased.
template <typename T>
const T* MemoryPreferenceStore::Find(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : std::get_if<T>(&it->second);
}

int32_t MemoryPreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const int32_t* v = Find<int32_t>(key);
    return v ? *v : defaultValue;
}

void MemoryPreferenceStore::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

void MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    // string_view does not convert to std::string implicitly, so the copy is spelled out.
    Set(key, std::string(value));
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
}

void MemoryPreferenceStore::DeleteAll() {
    _values.clear();
}

void MemoryPreferenceStore::Set(std::string_view key, PreferenceValue value) {
    auto it = _values.find(key);
    if (it != _values.end()) {
        it->second = std::move(value);
    } else {
        // A std::string key is built only for a new entry.
        _values.emplace(std::string(key), std::move(value));
    }
}

}  // namespace engine
