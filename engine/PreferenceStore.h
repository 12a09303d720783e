#pragma once
// Key-value preferences: small typed values (flags, counters, the chosen language) that
// outlive a run. A key holds exactly one value of one type; setting it with another type
// replaces the value and its type. Reading a key as a type other than the one it holds
// returns the caller's default, as reading an absent key does.
//
// A store is not thread-safe on its own; PlayerPrefs serialises every call to the current one.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    // True whatever the type of the value the key holds.
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
};

using PreferenceValue = std::variant<int32_t, float, std::string>;

// Lets the value map be searched with a string_view without building a std::string.
struct PreferenceKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

using PreferenceMap = std::unordered_map<std::string, PreferenceValue, PreferenceKeyHash, std::equal_to<>>;

// Values in memory only: the store of the tests, and the fallback when no database can be used.
// The SQLite store keeps one as its read cache.
class MemoryPreferenceStore : public PreferenceStore {
public:
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    void SetInt(std::string_view key, int32_t value) override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    void Set(std::string_view key, PreferenceValue value);
    const PreferenceMap& Values() const { return _values; }

private:
    template <typename T>
    const T* Find(std::string_view key) const;

    PreferenceMap _values;
};

}  // namespace engine
