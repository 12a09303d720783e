/*
 * Fills patterns through ICU's MessageFormat and keeps the outcome of each parse. Compose returns
 * plain patterns untouched, gets the others from Parsed, and hands the arguments over by position.
 * If either parsing or formatting fails, it returns Substitute's simple replacement with ok false
 * and the reason. Compose and Parses share one process-wide cache, so checking a pattern also
 * prepares it for use.
 */
#include "game/locale/MessageText.h"

#include <fmt/format.h>
#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/msgfmt.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include <memory>
#include <unordered_map>

namespace game {
namespace {

// Parsed patterns by language and pattern: the same few dozen texts are composed again and
// again (the income line every second), and parsing costs more than filling.
constexpr std::size_t kMaxCached = 1024;

// Both maps use the same id, locale and pattern together, and an id sits in at most one of them.
struct Cache {
    std::unordered_map<std::string, std::unique_ptr<icu::MessageFormat>> formats;
    std::unordered_map<std::string, std::string> refused;  // pattern → why
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

bool NeedsIcu(std::string_view pattern) {
    // The apostrophe counts because ICU reads it as a quote: "It''s" has no placeholder, yet must
    // go through ICU to come out as "It's".
    return pattern.find_first_of("{}'") != std::string_view::npos;
}

// The parsed message of a pattern, or nullptr with the reason.
const icu::MessageFormat* Parsed(std::string_view pattern, std::string_view locale, std::string& error) {
    Cache& cache = TheCache();
    std::string id;
    id.reserve(locale.size() + 1 + pattern.size());
    // The line break keeps locale and pattern apart, so that two different pairs do not run
    // together into one id.
    id.append(locale).push_back('\n');
    id.append(pattern);
    if (auto it = cache.formats.find(id); it != cache.formats.end()) return it->second.get();
    if (auto it = cache.refused.find(id); it != cache.refused.end()) {
        error = it->second;
        return nullptr;
    }
    // Reached only on a miss, and refused patterns count towards the limit too. Emptying the cache
    // destroys the formats, so a pointer from an earlier call must not be kept across another call
    // of Parsed; Compose uses its pointer at once.
    if (cache.formats.size() + cache.refused.size() >= kMaxCached) {
        cache.formats.clear();
        cache.refused.clear();
    }
    // ICU functions do nothing when handed a status that already holds a failure, so it has to
    // start out as success.
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    auto format = std::make_unique<icu::MessageFormat>(
        icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size()))),
        icu::Locale(std::string(locale).c_str()), where, status);
    if (U_FAILURE(status)) {
        error = fmt::format("{} at offset {}", u_errorName(status), where.offset);
        // Remembering the refusal saves parsing a bad pattern again at each refresh, and later
        // calls still get the reason.
        cache.refused.emplace(std::move(id), error);
        return nullptr;
    }
    return cache.formats.emplace(std::move(id), std::move(format)).first->second.get();
}

}  // namespace

std::string TextArg::Plain() const {
    if (const auto* s = std::get_if<std::string>(&_value)) return *s;
    if (const auto* n = std::get_if<int64_t>(&_value)) return fmt::format("{}", *n);
    return fmt::format("{}", std::get<double>(_value));
}

ComposedText MessageText::Compose(std::string_view pattern, const TextArgs& args, std::string_view locale) {
    if (!NeedsIcu(pattern)) return {std::string(pattern), true, {}};
    std::string error;
    const icu::MessageFormat* format = Parsed(pattern, locale, error);
    if (!format) return {Substitute(pattern, args), false, std::move(error)};
    std::vector<icu::Formattable> values;
    values.reserve(args.size());
    for (const TextArg& a : args) {
        std::visit(
            [&values](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // Texts are converted to ICU's UTF-16 strings; integers and doubles stay numbers,
                // which plural choice and digit formatting depend on.
                if constexpr (std::is_same_v<V, std::string>)
                    values.emplace_back(icu::UnicodeString::fromUTF8(
                        icu::StringPiece(v.data(), static_cast<int32_t>(v.size()))));
                else
                    values.emplace_back(v);
            },
            a.Value());
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString out;
    icu::FieldPosition position;
    format->format(values.data(), static_cast<int32_t>(values.size()), out, position, status);
    // A pattern that parsed can still fail here, for instance when a plural placeholder is given a
    // text.
    if (U_FAILURE(status)) return {Substitute(pattern, args), false, u_errorName(status)};
    std::string text;
    out.toUTF8String(text);
    return {std::move(text), true, {}};
}

bool MessageText::Parses(std::string_view pattern, std::string_view locale, std::string* error) {
    if (!NeedsIcu(pattern)) return true;
    std::string why;
    const bool ok = Parsed(pattern, locale, why) != nullptr;
    // On success this empties the caller's string; for a plain pattern the early return leaves it
    // as it was.
    if (error) *error = std::move(why);
    return ok;
}

std::string MessageText::Substitute(std::string_view pattern, const TextArgs& args) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Matches exactly one digit between braces, so "{12}" and "{0, plural, ...}" are copied as
        // written. With the single argument "x", "Buy {0}{3}" becomes "Buy x{3}".
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
            pattern[i + 1] <= '9') {
            const auto n = static_cast<size_t>(pattern[i + 1] - '0');
            if (n < args.size()) {
                out += args[n].Plain();
                // Together with the loop's own step this passes the three characters of the
                // placeholder. The inserted text is not scanned, so a "{1}" inside an argument
                // stays.
                i += 2;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

void MessageText::ClearCache() {
    TheCache().formats.clear();
    TheCache().refused.clear();
}

}  // namespace game
