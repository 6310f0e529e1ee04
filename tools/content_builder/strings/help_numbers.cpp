/*
 * Supplies the named numbers that game texts may quote, read from the builder's rule values, and
 * substitutes them into text. HelpNumbers builds the full list on every call. HelpNumberValue and
 * ExpandHelpNumbers each search that list by exact name and throw HelpNumberError when a name is
 * not found. Placeholders are scanned left to right and replaced with decimal values.
 */
#include "tools/content_builder/strings/help_numbers.h"

#include "tools/content_builder/rules/default_player.h"
#include "tools/content_builder/rules/gameplay_rules.h"

namespace ContentBuilder {
namespace {

constexpr std::string_view kOpen = "{{number:";
constexpr std::string_view kClose = "}}";

// Looks up a default-player item count by name. A missing item throws instead of yielding 0.
int DefaultItem(std::string_view name) {
    const Rules::ItemCount* item = Rules::FindDefaultItem(name);
    if (item == nullptr) throw HelpNumberError("the default player has no item \"" + std::string(name) + "\"");
    return item->count;
}

}  // namespace

std::vector<HelpNumber> HelpNumbers() {
    const Rules::StarRule& stars = Rules::kStarRule;
    // The refill time is given in whole minutes by integer division: 1800 s gives 30, and 90 s
    // would give 1.
    return {
        {"hearts", DefaultItem("life")},
        {"heart_refill_minutes", Rules::kDefaultPlayer.refillSeconds / 60},
        {"errors_allowed", DefaultItem("error")},
        {"hints_at_start", DefaultItem("hint_start")},
        {"hints_per_level", Rules::kGameplaySettings.maxHints},
        {"coins_per_cell", Rules::kGameplaySettings.sunimeOne},
        {"coins_per_bonus", Rules::kGameplaySettings.sunimeBonus},
        {"stars_best", stars.best},
        {"stars_one_error", stars.oneError},
        {"stars_otherwise", stars.otherwise},
    };
}

int HelpNumberValue(std::string_view name) {
    for (const HelpNumber& number : HelpNumbers())
        if (number.name == name) return number.value;
    throw HelpNumberError("no number \"" + std::string(name) + "\"");
}

std::string ExpandHelpNumbers(std::string_view text) {
    const std::vector<HelpNumber> numbers = HelpNumbers();
    std::string out;
    size_t at = 0;
    // Each pass finds the next opener at or after at, looks for the closer after it, and copies
    // the text in between unchanged. With hearts = 5, "a {{number:hearts}} b" becomes "a 5 b". The
    // name is used exactly as written, so spaces inside the braces make it unknown.
    for (size_t open = text.find(kOpen); open != std::string_view::npos; open = text.find(kOpen, at)) {
        const size_t close = text.find(kClose, open + kOpen.size());
        if (close == std::string_view::npos)
            throw HelpNumberError("unclosed placeholder in \"" + std::string(text) + "\"");
        const std::string_view name = text.substr(open + kOpen.size(), close - open - kOpen.size());
        const HelpNumber* found = nullptr;
        for (const HelpNumber& number : numbers)
            if (number.name == name) found = &number;
        // An unknown name throws before anything more is appended. A lone "}}", or braces without
        // the full opener, are not placeholders and pass through as text.
        if (found == nullptr) throw HelpNumberError("no number \"" + std::string(name) + "\"");
        out.append(text.substr(at, open - at));
        out += std::to_string(found->value);
        at = close + kClose.size();
    }
    out.append(text.substr(at));
    return out;
}

}  // namespace ContentBuilder
