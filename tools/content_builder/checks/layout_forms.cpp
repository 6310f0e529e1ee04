/*
 * Checks the text of layout attribute values against the ValueForm kinds, returning an empty
 * string when the text fits or a message that quotes it. Parsing uses std::from_chars, so it
 * ignores the locale, skips no leading blanks and must consume each piece whole. Lists split at
 * every single blank, so an empty piece from a doubled, leading or trailing blank makes the whole
 * text invalid. CheckValueForm picks a check by form and builds on ParseInteger, ParseNumberList
 * and two local count helpers.
 */
#include "tools/content_builder/checks/layout_forms.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace ContentBuilder {
namespace {

// The nine hot-spot names, matched exactly for kHotSpotName.
constexpr std::array<std::string_view, 9> kHotSpotNames{"HS_UL", "HS_MU", "HS_UR", "HS_ML", "HS_MID",
                                                        "HS_MR", "HS_DL", "HS_MD", "HS_DR"};

// Requires a valid number list of exactly `count` numbers: "1 2 3" as a pair gives "has 3 numbers,
// not 2", and "1  2" fails to parse because the doubled blank makes an empty piece.
std::string CountOf(std::string_view text, size_t count, std::string_view what) {
    const auto numbers = ParseNumberList(text);
    if (!numbers) return "\"" + std::string(text) + "\" is not " + std::string(what) + " separated by single blanks";
    if (numbers->size() != count)
        return "\"" + std::string(text) + "\" has " + std::to_string(numbers->size()) + " numbers, not " +
               std::to_string(count);
    return {};
}

// Like CountOf, but for integers in low..high, checked piece by piece as the text splits. The
// first bad or out-of-range piece returns at once, so for "255 300 0 0" against 0..255 the message
// names 300 and the count is never compared.
std::string IntegerCount(std::string_view text, size_t count, long long low, long long high) {
    size_t start = 0, n = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(' ', start), text.size());
        const auto value = ParseInteger(text.substr(start, end - start));
        if (!value) return "\"" + std::string(text) + "\" is not integers separated by single blanks";
        if (*value < low || *value > high)
            return "\"" + std::string(text) + "\": " + std::to_string(*value) + " is outside " + std::to_string(low) +
                   ".." + std::to_string(high);
        ++n;
        start = end + 1;
    }
    if (n != count)
        return "\"" + std::string(text) + "\" has " + std::to_string(n) + " numbers, not " + std::to_string(count);
    return {};
}

}  // namespace

// Rejects an explicit '+' and any trailing character; from_chars accepts a leading '-', so
// negatives parse, and a value outside long long fails with an error instead of wrapping.
std::optional<long long> ParseInteger(std::string_view text) {
    long long value = 0;
    const char* begin = text.data();
    if (!text.empty() && text.front() == '+') return std::nullopt;
    const auto [ptr, ec] = std::from_chars(begin, begin + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != begin + text.size()) return std::nullopt;
    return value;
}

// Splits at each blank with no trimming: "1 2" gives {1, 2}, while "", " 1" or "1 " yield an empty
// piece and nullopt. Infinities and NaN, which from_chars can parse, are rejected by the isfinite
// test.
std::optional<std::vector<double>> ParseNumberList(std::string_view text) {
    std::vector<double> numbers;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        double value = 0;
        const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (piece.empty() || ec != std::errc() || ptr != piece.data() + piece.size() || !std::isfinite(value))
            return std::nullopt;
        numbers.push_back(value);
        start = end + 1;
    }
    return numbers;
}

std::string CheckValueForm(std::string_view text, ValueForm form) {
    const std::string quoted = "\"" + std::string(text) + "\"";
    switch (form) {
        case ValueForm::kId: {
            const auto value = ParseInteger(text);
            // kId spans 1 up to the largest 32-bit signed integer.
            return value && *value >= 1 && *value <= 2147483647 ? std::string() : quoted + " is not a positive integer";
        }
        case ValueForm::kInt: return ParseInteger(text) ? std::string() : quoted + " is not a decimal integer";
        case ValueForm::kCount: {
            const auto value = ParseInteger(text);
            return value && *value >= 0 ? std::string() : quoted + " is not an integer of at least 0";
        }
        case ValueForm::kBool:
            return text == "true" || text == "false" ? std::string() : quoted + " is not \"true\" or \"false\"";
        // Exactly one non-negative number: "0.25" passes, while "-1" and "1 2" fail.
        case ValueForm::kSeconds: {
            const auto numbers = ParseNumberList(text);
            return numbers && numbers->size() == 1 && numbers->front() >= 0 ? std::string()
                                                                            : quoted + " is not a number of at least 0";
        }
        case ValueForm::kFloat: return CountOf(text, 1, "a number");
        case ValueForm::kFloatPair: return CountOf(text, 2, "numbers");
        case ValueForm::kPoint: return IntegerCount(text, 2, -2147483647, 2147483647);
        case ValueForm::kFourNumbers: return CountOf(text, 4, "numbers");
        case ValueForm::kTransform: {
            std::string fault = CountOf(text, 12, "numbers");
            if (!fault.empty()) return fault;
            // ParseNumberList cannot fail here, because CountOf has just parsed the same text into
            // twelve numbers.
            const std::vector<double> v = *ParseNumberList(text);
            if (v[9] == 0 || v[10] == 0)
                return quoted + ": a scale of 0 hides the widget (scale is the last three numbers)";
            return {};
        }
        case ValueForm::kHexColour: {
            if (text.size() != 8) return quoted + " is not eight hexadecimal digits AARRGGBB";
            for (char c : text)
                if (!std::isxdigit(static_cast<unsigned char>(c)))
                    return quoted + " is not eight hexadecimal digits AARRGGBB";
            return {};
        }
        // Four decimal bytes, e.g. "255 0 128 64"; kPoint uses the same helper with two integers
        // in the signed 32-bit range.
        case ValueForm::kArgbColour: return IntegerCount(text, 4, 0, 255);
        case ValueForm::kHotSpotIndex: {
            const auto value = ParseInteger(text);
            return value && *value >= 0 && *value <= 8 ? std::string() : quoted + " is not a hot spot 0..8";
        }
        case ValueForm::kHotSpotName:
            for (std::string_view name : kHotSpotNames)
                if (text == name) return {};
            return quoted + " is not a hot-spot name (HS_UL ... HS_DR)";
        case ValueForm::kAlignment:
            return text == "LEFT" || text == "CENTER" || text == "RIGHT" ? std::string()
                                                                         : quoted + " is not LEFT, CENTER or RIGHT";
        case ValueForm::kText: return {};
    }
    return {};
}

}  // namespace ContentBuilder
