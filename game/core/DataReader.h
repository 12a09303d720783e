#pragma once
// The checked reader of the designer's JSON files (the businesses now; the language files,
// achievements and products as they come): the file is read through engine::FileReader under a
// size cap, parsed, and walked with typed field reads that refuse a wrong type, a value out of
// range or an unknown field. A refusal names the file, the field ("businesses[3].TimerInSeconds")
// and the reason, and the document is refused as a whole.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json_fwd.hpp>

namespace game {

// Thrown while a document is walked; the reader turns it into a DataError.
struct DataRefusal {
    std::string Field;
    std::string Reason;
};

struct DataError {
    std::string File;
    std::string Field;   // "businesses[3].TimerInSeconds"; empty when the document itself is unreadable
    std::string Reason;  // "must be above 0 (is 0)"

    // "data/scene.json: businesses[3].TimerInSeconds: must be above 0 (is 0)"
    std::string Message() const;
};

// One JSON object of the document, with the path that names it in refusals.
class DataFields {
public:
    // Refuses a value that is not an object.
    DataFields(const nlohmann::json& object, std::string path);

    const std::string& Path() const { return _path; }
    std::string FieldPath(std::string_view name) const;
    bool Has(std::string_view name) const;
    // The member names, in key order (a language file is a flat object of them).
    std::vector<std::string> Names() const;

    // A missing field is refused unless a fallback is given.
    int32_t Int(std::string_view name, std::optional<int32_t> fallback = std::nullopt) const;
    double Double(std::string_view name) const;  // finite
    float Float(std::string_view name, std::optional<float> fallback = std::nullopt) const;
    bool Bool(std::string_view name, bool fallback) const;
    std::string Text(std::string_view name, bool mayBeEmpty = false) const;
    std::optional<std::string> OptionalText(std::string_view name) const;
    // The name of a picture under the data folder, without its extension ("art/ui/gem"): relative,
    // of letters, digits, '_', '-' and '/' only (so no ".."), at most kMaxPictureName characters.
    // Empty when the field is absent (the widget then draws its plain shape).
    static constexpr std::size_t kMaxPictureName = 96;
    std::string PictureName(std::string_view name) const;

    // An object field, named "name" below this one.
    DataFields Object(std::string_view name) const;
    // The objects of a list field, each named "name[i]" below this one.
    std::vector<DataFields> Objects(std::string_view name) const;

    // Refuses a member that is none of `known`: a misspelt optional field would otherwise be read
    // as its default without a word.
    void OnlyThese(std::initializer_list<std::string_view> known) const;
    void OnlyThese(std::span<const std::string_view> known) const;

    template <class T>
    void AtLeast(std::string_view name, T value, T low) const {
        if (value < low) Refuse(name, fmt::format("must be at least {} (is {})", low, value));
    }
    template <class T>
    void Above(std::string_view name, T value, T low) const {
        if (!(value > low)) Refuse(name, fmt::format("must be above {} (is {})", low, value));
    }
    [[noreturn]] void Refuse(std::string_view name, std::string reason) const;

private:
    const nlohmann::json& Require(std::string_view name) const;
    const nlohmann::json* Find(std::string_view name) const;

    const nlohmann::json* _object;
    std::string _path;
};

class DataReader {
public:
    // Far above any designer file (scene.json is about 20 kB): a larger one is refused unread.
    static constexpr std::size_t MaxFileBytes = 4u << 20;

    // Parses `text` and hands its root object to `read`; the refusal, or nullopt when all is well.
    // `fileName` only names the document in the refusal.
    static std::optional<DataError> ReadText(std::string_view text, std::string_view fileName,
                                             const std::function<void(const DataFields&)>& read);
    // The same for a file, read whole under the size cap.
    static std::optional<DataError> ReadFile(const std::filesystem::path& file,
                                             const std::function<void(const DataFields&)>& read,
                                             std::size_t maxBytes = MaxFileBytes);
};

}  // namespace game
