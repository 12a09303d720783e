/*
 * Parses JSON text and hands its root object to a caller's function as DataFields, whose typed
 * reads check presence, type and range. A failed check throws DataRefusal, and ReadText turns
 * that, or an error from the parser, into one DataError naming the file, field and reason. Text
 * that does not parse is walked a second time by ErrorLocator to find the place and field.
 * DataFields hold pointers into the parsed document, which lives only while ReadText runs, so the
 * caller's function must copy out what it wants to keep.
 */
#include "game/core/DataReader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/FileReader.h"

namespace game {

namespace {

using nlohmann::json;

// The words complete a refusal such as "must be a whole number, not a text". Signed and unsigned
// integers both fall to the default case.
std::string Describe(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a flag";
        case json::value_t::string:
            return "a text";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        case json::value_t::number_float:
            return "a number with a fraction";
        default:
            return "a number";
    }
}

// Walks the text again to say where the parser gave up: the field being read, as a path, and the
// byte where it stopped. Only run on a document already known to be bad.
class ErrorLocator : public json::json_sax_t {
public:
    // A scalar matters here only as one more element of the enclosing list. Returning true tells
    // the parser to go on.
    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& k) override {
        // The key stays until the next one replaces it, so when a value fails, the frame still
        // holds the name of its field.
        if (!_frames.empty()) _frames.back().key = k;
        return true;
    }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception&) override {
        // The position is just past the offending token; the place to show is where it starts.
        _byte = position >= token.size() ? position - token.size() : position;
        // The path is built now, while the frames of the open lists and objects are still on the
        // stack. Returning false then ends the walk.
        _path = CurrentPath();
        return false;
    }

    const std::string& FieldPath() const { return _path; }
    std::size_t Byte() const { return _byte; }

private:
    // One open list or object. The stack of them, outermost first, is the path to the value being
    // read.
    struct Frame {
        bool array = false;
        std::size_t next = 0;  // elements begun so far, in a list
        std::string key;       // the member being read, in an object
    };

    bool Value() {
        if (!_frames.empty() && _frames.back().array) ++_frames.back().next;
        return true;
    }
    bool Open(bool array) {
        // The new list or object is itself an element of the list around it, so it is counted
        // there before its own frame goes on top.
        Value();
        _frames.push_back({array, 0, {}});
        return true;
    }
    bool Close() {
        if (!_frames.empty()) _frames.pop_back();
        return true;
    }
    // The parser fails a value before announcing it, so in the innermost list the failing
    // element is the next one; in the outer ones it is the element already begun.
    std::string CurrentPath() const {
        std::string path;
        for (std::size_t i = 0; i < _frames.size(); ++i) {
            const Frame& f = _frames[i];
            if (f.array) {
                // In [1, 2, 1e999] two elements were counted before the failure, so the innermost
                // list gives 2 + 1 - 1, "[2]". For a bad TimerInSeconds in the second object of
                // "businesses", the list is not innermost and has already counted that object: 2 -
                // 1 gives "businesses[1].TimerInSeconds".
                const std::size_t begun = i + 1 == _frames.size() ? f.next + 1 : f.next;
                if (begun > 0) path += fmt::format("[{}]", begun - 1);
            } else if (!f.key.empty()) {
                path += path.empty() ? f.key : "." + f.key;
            }
        }
        return path;
    }

    std::vector<Frame> _frames;
    std::string _path;
    std::size_t _byte = 0;
};

// "line 3, column 17" of a byte offset, counted from 1.
std::string LineAndColumn(std::string_view text, std::size_t byte) {
    // An error at the end of the text can lie past its last byte, so the offset is held to the
    // size.
    byte = std::min(byte, text.size());
    const std::string_view before = text.substr(0, byte);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lastBreak = before.rfind('\n');
    const std::size_t column = lastBreak == std::string_view::npos ? byte + 1 : byte - lastBreak;
    return fmt::format("line {}, column {}", line, column);
}

DataError Unparsable(std::string_view text, std::string_view fileName, const json::exception& e) {
    ErrorLocator locator;
    // The result is not needed: the text has failed once already, and the locator keeps the byte
    // and path when it fails again.
    json::sax_parse(text, &locator);
    // The parser's own text ("[json.exception.out_of_range.406] number overflow parsing '1e309'")
    // without its bracketed tag.
    std::string what = e.what();
    if (const std::size_t end = what.find("] "); what.rfind("[json.", 0) == 0 && end != std::string::npos)
        what.erase(0, end + 2);
    // A value the parser could not hold (a number beyond a double) belongs to its field; a syntax
    // error belongs to no field, only to a place in the text.
    const bool inAValue = dynamic_cast<const json::out_of_range*>(&e) != nullptr;
    const std::string place = LineAndColumn(text, locator.Byte());
    if (inAValue)
        return {std::string(fileName), locator.FieldPath(),
                fmt::format("is a number too large to hold, at {} ({})", place, what)};
    return {std::string(fileName), "", fmt::format("is not valid JSON at {} ({})", place, what)};
}

}  // namespace

std::string DataError::Message() const {
    // Without a field the middle part is left out, so the message does not show an empty name
    // between two colons.
    if (Field.empty()) return fmt::format("{}: {}", File, Reason);
    return fmt::format("{}: {}: {}", File, Field, Reason);
}

// Only the address of the object is kept, so the document must outlive this reader. The refusal
// uses _path because the parameter has already been moved from. An empty path stands for the root.
DataFields::DataFields(const json& object, std::string path) : _object(&object), _path(std::move(path)) {
    if (!object.is_object())
        throw DataRefusal{_path, fmt::format("must be an object, not {}", Describe(object))};
}

std::string DataFields::FieldPath(std::string_view name) const {
    // A field of the root is named alone, "businesses"; below that the names are joined,
    // "businesses[3]" and "TimerInSeconds" giving "businesses[3].TimerInSeconds".
    return _path.empty() ? std::string(name) : fmt::format("{}.{}", _path, name);
}

bool DataFields::Has(std::string_view name) const {
    // A member written as null counts as present.
    return Find(name) != nullptr;
}

std::vector<std::string> DataFields::Names() const {
    std::vector<std::string> names;
    names.reserve(_object->size());
    for (auto it = _object->begin(); it != _object->end(); ++it) names.push_back(it.key());
    return names;
}

// The typed reads and checks all fail through here, and since it never returns, the code after a
// failed check needs no else branch.
void DataFields::Refuse(std::string_view name, std::string reason) const {
    throw DataRefusal{FieldPath(name), std::move(reason)};
}

// Null means the member is absent. A member whose value is JSON null is found, and the typed reads
// then refuse it for its type, even where a fallback was given.
const json* DataFields::Find(std::string_view name) const {
    auto it = _object->find(name);
    return it == _object->end() ? nullptr : &*it;
}

const json& DataFields::Require(std::string_view name) const {
    const json* v = Find(name);
    if (v == nullptr) Refuse(name, "is missing");
    return *v;
}

int32_t DataFields::Int(std::string_view name, std::optional<int32_t> fallback) const {
    // Without a fallback Require throws for a missing field, so a null pointer on the next line
    // implies that there is a fallback to return.
    const json* v = fallback ? Find(name) : &Require(name);
    if (v == nullptr) return *fallback;
    // A number written with a fraction or an exponent, even 5.0, is stored as floating point and
    // refused here.
    if (!v->is_number_integer()) Refuse(name, fmt::format("must be a whole number, not {}", Describe(*v)));
    // Unsigned values are compared as unsigned: 18446744073709551615 read as int64_t would become
    // -1 and pass the range test. Signed ones are tested at both ends.
    const bool fits = v->is_number_unsigned()
                          ? v->get<uint64_t>() <= uint64_t{INT32_MAX}
                          : v->get<int64_t>() >= INT32_MIN && v->get<int64_t>() <= INT32_MAX;
    if (!fits) Refuse(name, fmt::format("is out of range ({})", v->dump()));
    return static_cast<int32_t>(v->get<int64_t>());
}

double DataFields::Double(std::string_view name) const {
    const json& v = Require(name);
    // Whole numbers are accepted too and converted.
    if (!v.is_number()) Refuse(name, fmt::format("must be a number, not {}", Describe(v)));
    const double d = v.get<double>();
    if (!std::isfinite(d)) Refuse(name, "must be a finite number");
    return d;
}

float DataFields::Float(std::string_view name, std::optional<float> fallback) const {
    if (fallback && Find(name) == nullptr) return *fallback;
    const double d = Double(name);
    // The size is checked while the value is still a double, because converting one beyond the
    // float range is undefined. 1e39 is refused, while extra digits are merely rounded away.
    if (std::fabs(d) > double{FLT_MAX}) Refuse(name, fmt::format("is too large ({})", d));
    return static_cast<float>(d);
}

bool DataFields::Bool(std::string_view name, bool fallback) const {
    const json* v = Find(name);
    if (v == nullptr) return fallback;
    // Nothing is converted to a flag: 0, 1 and "true" are refused.
    if (!v->is_boolean()) Refuse(name, fmt::format("must be true or false, not {}", Describe(*v)));
    return v->get<bool>();
}

std::string DataFields::Text(std::string_view name, bool mayBeEmpty) const {
    const json& v = Require(name);
    if (!v.is_string()) Refuse(name, fmt::format("must be a text, not {}", Describe(v)));
    std::string s = v.get<std::string>();
    if (s.empty() && !mayBeEmpty) Refuse(name, "must not be empty");
    return s;
}

std::optional<std::string> DataFields::OptionalText(std::string_view name) const {
    // An absent field gives nullopt and an empty text gives an empty string, so the caller can
    // tell the two apart.
    if (Find(name) == nullptr) return std::nullopt;
    return Text(name, true);
}

std::string DataFields::PictureName(std::string_view name) const {
    if (Find(name) == nullptr) return {};
    // An absent field has already returned the empty name, but one present and empty is refused by
    // Text. The name is therefore not empty below, which front() and back() rely on.
    const std::string s = Text(name);
    if (s.size() > kMaxPictureName)
        Refuse(name, fmt::format("must be at most {} characters (is {})", kMaxPictureName, s.size()));
    // No '.' at all: no step out of the data folder ("..") and no extension, which the loader adds.
    const bool plain = std::all_of(s.begin(), s.end(), [](char c) {
        // The ranges are spelled out so that the answer does not depend on the locale, and bytes
        // of non-ASCII letters fail.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '/';
    });
    if (!plain) Refuse(name, fmt::format("must hold only letters, digits, '_', '-' and '/' (is \"{}\")", s));
    if (s.front() == '/' || s.back() == '/' || s.find("//") != std::string::npos)
        Refuse(name, fmt::format("must be a relative name like \"art/ui/gem\" (is \"{}\")", s));
    return s;
}

DataFields DataFields::Object(std::string_view name) const {
    // The field is required, and the constructor refuses it if it is not an object.
    return DataFields(Require(name), FieldPath(name));
}

std::vector<DataFields> DataFields::Objects(std::string_view name) const {
    const json& list = Require(name);
    if (!list.is_array()) Refuse(name, fmt::format("must be a list, not {}", Describe(list)));
    std::vector<DataFields> out;
    out.reserve(list.size());
    // Each element is checked as it is wrapped, so the first one that is not an object refuses the
    // whole list under its own index. An empty list gives an empty vector.
    for (std::size_t i = 0; i < list.size(); ++i)
        out.emplace_back(list[i], fmt::format("{}[{}]", FieldPath(name), i));
    return out;
}

void DataFields::OnlyThese(std::initializer_list<std::string_view> known) const {
    // The span only points at the caller's list, which lives until this call ends.
    OnlyThese(std::span<const std::string_view>(known.begin(), known.size()));
}

void DataFields::OnlyThese(std::span<const std::string_view> known) const {
    // Members are checked in the document's key order, and the first unknown one ends the walk.
    for (auto it = _object->begin(); it != _object->end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            Refuse(it.key(), "is not a field of this record");
    }
}

std::optional<DataError> DataReader::ReadText(std::string_view text, std::string_view fileName,
                                              const std::function<void(const DataFields&)>& read) {
    // The document is declared outside the try blocks because the fields handed to `read` point
    // into it.
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {  // a syntax error, and also a number beyond a double
        return Unparsable(text, fileName, e);
    }
    // Only refusals and JSON errors become a DataError; other exceptions from `read` pass through
    // to the caller. Whatever `read` stored before a refusal stays stored, as nothing here undoes
    // it.
    try {
        read(DataFields(doc, ""));
    } catch (const DataRefusal& refusal) {
        return DataError{std::string(fileName), refusal.Field, refusal.Reason};
    } catch (const json::exception& e) {  // a reader that asked the document for something it lacks
        return DataError{std::string(fileName), "", fmt::format("cannot be read ({})", e.what())};
    }
    return std::nullopt;
}

std::optional<DataError> DataReader::ReadFile(const std::filesystem::path& file,
                                              const std::function<void(const DataFields&)>& read,
                                              std::size_t maxBytes) {
    const engine::FileReadResult bytes = engine::FileReader::Read(file, maxBytes);
    if (!bytes.Ok()) {
        // A missing file gets a fixed reason, while other failures, such as a file above the cap,
        // carry the file reader's own.
        const std::string reason = bytes.Missing() ? std::string("cannot be opened") : bytes.Reason;
        return DataError{file.string(), "", reason};
    }
    // The text is passed as a view of `bytes`, which stays alive until ReadText has returned.
    return ReadText(bytes.Bytes, file.string(), read);
}

}  // namespace game
