/*
 * Checks the widget elements of a layout against a fixed table of widget rules and records each
 * fault as a LayoutProblem rather than stopping at the first. CheckWidgetTree walks the children
 * of a GUI or CONTEXT element, finds each element's WidgetRule with FindRule and passes it to
 * CheckWidget. CheckWidget checks attributes against the widget's own rules and then the common
 * ones, and does the same for child elements. Values go through CheckValue, which checks the form
 * first and then any texture, font or string-table reference. One WidgetIds map is threaded
 * through the whole recursion, including page buttons, so a duplicate id is caught at any depth.
 */
#include "tools/content_builder/checks/widget_check.h"

#include <algorithm>
#include <cctype>

#include "tools/content_builder/checks/layout_forms.h"

namespace ContentBuilder {
namespace {

// What a value refers to, beside its form.
enum class Ref { kNone, kTexture, kFont, kLabelText };

// One allowed attribute: its name, the form its value must take, what it refers to, and whether
// CheckWidget reports it as missing when absent.
struct AttributeRule {
    std::string_view name;
    ValueForm form;
    Ref ref;
    bool required;
};

// Decides how CheckWidget examines a child: kValue checks the child's text the way an attribute
// value is checked, kItems is accepted without any check, and the others hand the child to a
// nested checker.
enum class ChildKind { kValue, kWidgets, kScripts, kItems, kButtons, kAnimation };

// form and ref are read only for kValue children; Special fills them with kText and kNone.
struct ChildRule {
    std::string_view name;
    ChildKind kind;
    ValueForm form;
    Ref ref;
};

// One widget element. clickable and panel drive the sibling test at the end of CheckWidgetTree,
// and an empty scriptEvent appears only on widgets that have no SCRIPTS child rule.
struct WidgetRule {
    std::string_view element;
    std::vector<AttributeRule> attributes;
    std::vector<ChildRule> children;
    bool clickable;                // takes presses and releases
    bool panel;                    // a background that takes the clicks over its whole area
    std::string_view scriptEvent;  // the one event its "SCRIPTS" may name
    bool spriteTexture;            // needs a texture as a sprite names it: "FILE" child or "TEXTURE"
};

// These helpers keep the Vocabulary table short; ref defaults to no reference.
AttributeRule Required(std::string_view name, ValueForm form, Ref ref = Ref::kNone) { return {name, form, ref, true}; }
AttributeRule Optional(std::string_view name, ValueForm form, Ref ref = Ref::kNone) { return {name, form, ref, false}; }
ChildRule Value(std::string_view name, ValueForm form, Ref ref = Ref::kNone) {
    return {name, ChildKind::kValue, form, ref};
}
ChildRule Special(std::string_view name, ChildKind kind) { return {name, kind, ValueForm::kText, Ref::kNone}; }

// CheckWidget looks here only after the widget's own list has no match, so a widget rule with the
// same name would take precedence. The function-local static is built once, on first use.
const std::vector<AttributeRule>& CommonAttributes() {
    static const std::vector<AttributeRule> rules{Optional("ENABLE", ValueForm::kBool),
                                                  Optional("VISIBLE", ValueForm::kBool)};
    return rules;
}

// CONTEXT holds a nested widget tree, which CheckWidget checks by recursing into CheckWidgetTree.
const std::vector<ChildRule>& CommonChildren() {
    static const std::vector<ChildRule> rules{Value("TRANSFORM", ValueForm::kTransform),
                                              Value("SIZE", ValueForm::kPoint), Value("POSITION", ValueForm::kPoint),
                                              Special("CONTEXT", ChildKind::kWidgets)};
    return rules;
}

// IMAGE passes true and PROGRESS_BAR passes false, so an ANIMATION child under a progress bar is
// reported as unknown.
std::vector<ChildRule> SpriteChildren(bool animation) {
    std::vector<ChildRule> rules{Value("FILE", ValueForm::kText, Ref::kTexture),
                                 Value("HOT_SPOT", ValueForm::kHotSpotName), Value("POS", ValueForm::kFloatPair),
                                 Value("COLOR", ValueForm::kArgbColour), Value("TEXEL", ValueForm::kFourNumbers)};
    if (animation) rules.push_back(Special("ANIMATION", ChildKind::kAnimation));
    return rules;
}

// ID plus the nine grid textures TX_row_column, with row and column from 1 to 3; every one of them
// is required.
std::vector<AttributeRule> NinePatchAttributes() {
    std::vector<AttributeRule> rules{Required("ID", ValueForm::kId), Optional("MOVABLE", ValueForm::kBool)};
    for (std::string_view key :
         {"TX_1_1", "TX_1_2", "TX_1_3", "TX_2_1", "TX_2_2", "TX_2_3", "TX_3_1", "TX_3_2", "TX_3_3"})
        rules.push_back(Required(key, ValueForm::kText, Ref::kTexture));
    return rules;
}

// Within each entry the fields follow WidgetRule's order: element, attributes, children,
// clickable, panel, scriptEvent, spriteTexture. Element names are compared case-sensitively.
const std::vector<WidgetRule>& Vocabulary() {
    using F = ValueForm;
    static const std::vector<WidgetRule> rules{
        {"WLABEL",
         {Required("ID", F::kId), Required("FONT", F::kText, Ref::kFont),
          Required("FONT_TEXTURE", F::kText, Ref::kTexture), Optional("TEXT", F::kText, Ref::kLabelText),
          Optional("LINE_HEIGHT", F::kCount), Optional("HOT_SPOT", F::kHotSpotIndex),
          Optional("FONT_COLOR", F::kHexColour)},
         {},
         false,
         false,
         "",
         false},
        {"IMAGE",
         {Required("ID", F::kId), Optional("TEXTURE", F::kText, Ref::kTexture), Optional("HOT_SPOT", F::kHotSpotName)},
         SpriteChildren(true),
         false,
         false,
         "",
         true},
        {"BUTTON5", {Required("ID", F::kId), Required("TEXTURE", F::kText, Ref::kTexture)}, {}, true, false, "", false},
        {"PANEL",
         {Required("ID", F::kId), Required("TEXTURE", F::kText, Ref::kTexture), Optional("MOVABLE", F::kBool)},
         {Special("SCRIPTS", ChildKind::kScripts)},
         true,
         true,
         "GRAB",
         false},
        {"PANEL9", NinePatchAttributes(), {Special("SCRIPTS", ChildKind::kScripts)}, true, true, "GRAB", false},
        {"CHECKBOX",
         {Required("ID", F::kId), Required("TEXTURE", F::kText, Ref::kTexture)},
         {},
         true,
         false,
         "",
         false},
        {"CHECKBOX_IOS",
         {Required("ID", F::kId), Required("TX_PANEL", F::kText, Ref::kTexture),
          Required("TX_BTN", F::kText, Ref::kTexture), Optional("TX_PANEL_OFF", F::kText, Ref::kTexture)},
         {},
         true,
         false,
         "",
         false},
        {"LINEBOX",
         {Required("ID", F::kId), Required("TEXTURE", F::kText, Ref::kTexture), Required("FONT", F::kText, Ref::kFont),
          Required("FONT_TEXTURE", F::kText, Ref::kTexture), Optional("MAXLEN", F::kCount),
          Optional("MAXLENPIX", F::kCount), Optional("TEXT", F::kText), Optional("CARRY_BLINK_TIME", F::kSeconds),
          Optional("FONT_COLOR", F::kArgbColour), Optional("ALIGNMENT", F::kAlignment)},
         {Value("INPUT_AREA", F::kFourNumbers)},
         true,
         false,
         "",
         false},
        {"LISTBOX",
         {Required("ID", F::kId), Required("LIST_TEXTURE", F::kText, Ref::kTexture),
          Required("PANEL_TEXTURE", F::kText, Ref::kTexture), Required("SLIDER12_TEXTURE", F::kText, Ref::kTexture),
          Required("FONT", F::kText, Ref::kFont), Required("FONT_TEXTURE", F::kText, Ref::kTexture),
          Optional("SLIDER_BTN_DIST", F::kFloat), Optional("SLIDER_DISTANCE", F::kFloat),
          Optional("VISIBLE_COUNT", F::kCount), Optional("LEFT_MARGIN", F::kInt), Optional("UPPER_MARGIN", F::kInt),
          Optional("FONT_COLOR", F::kArgbColour), Optional("FONT_SELECTED_COLOR", F::kArgbColour),
          Optional("ROW_TEXTURE", F::kText, Ref::kTexture), Optional("DRAW_COUNT", F::kCount),
          Optional("MAX_ROW", F::kCount)},
         {Special("ITEMS", ChildKind::kItems)},
         true,
         false,
         "",
         false},
        {"PROGRESS_BAR",
         {Required("ID", F::kId), Optional("TEXTURE", F::kText, Ref::kTexture)},
         SpriteChildren(false),
         false,
         false,
         "",
         true},
        {"SLIDER13",
         {Required("ID", F::kId), Required("TEXTURE", F::kText, Ref::kTexture), Required("START", F::kFloatPair),
          Required("END", F::kFloatPair), Optional("RADIUS", F::kFloat), Optional("BTN_DISTANCE", F::kFloat),
          Optional("MIN", F::kFloat), Optional("MAX", F::kFloat), Optional("STEP", F::kFloat),
          Optional("VALUE", F::kFloat)},
         {Special("SCRIPTS", ChildKind::kScripts)},
         true,
         false,
         "VALUE_CHANGED",
         false},
        {"SIMPLESLIDER",
         {Required("ID", F::kId), Required("PROGRESS", F::kText, Ref::kTexture),
          Required("RUNNER", F::kText, Ref::kTexture)},
         {},
         true,
         false,
         "",
         false},
        {"PAGE_NUMBER",
         {Required("ID", F::kId), Optional("FILE", F::kText, Ref::kTexture), Optional("DRAW_PAGINATION", F::kBool)},
         {Special("BUTTONS", ChildKind::kButtons), Value("FILE", F::kText, Ref::kTexture)},
         true,
         false,
         "",
         false},
    };
    return rules;
}

// Linear scan that returns the first rule with this exact name, or nullptr, which CheckWidgetTree
// reports as an unknown element.
const WidgetRule* FindRule(std::string_view element) {
    for (const WidgetRule& rule : Vocabulary())
        if (rule.element == element) return &rule;
    return nullptr;
}

// Used only to build a hint for misspelt element names. Each char is cast to unsigned char because
// passing a negative char to toupper is undefined.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// Cuts the key at its last dot, so "fonts big.xml" and "fonts big.png" both give "fonts big"; a
// key with no dot is returned whole.
std::string Stem(std::string_view key) {
    const size_t dot = key.rfind('.');
    return std::string(key.substr(0, dot == std::string_view::npos ? key.size() : dot));
}

// When the form check fails, the function reports and returns, so a malformed value produces one
// problem and no reference lookup. Textures must end in .png and fonts in .xml.
void CheckValue(const pugi::xml_node& node, std::string_view what, std::string_view text, ValueForm form, Ref ref,
                bool labelsAreKeys, const LayoutReferences& refs, LayoutProblems& problems) {
    const std::string fault = CheckValueForm(text, form);
    if (!fault.empty()) {
        AddProblem(problems, node, std::string(what) + ": " + fault);
        return;
    }
    switch (ref) {
        case Ref::kNone: break;
        case Ref::kTexture: CheckResourceKey(node, what, text, ".png", refs, problems); break;
        case Ref::kFont: CheckResourceKey(node, what, text, ".xml", refs, problems); break;
        // Only WLABEL's TEXT carries this ref, and it is looked up in the string table only when
        // labelsAreKeys is set.
        case Ref::kLabelText:
            if (labelsAreKeys && !refs.string(text))
                AddProblem(problems, node,
                           std::string(what) + ": \"" + std::string(text) + "\" is not a key of the string table");
            break;
    }
}

// A widget id: unique in the tree.
void RecordId(const pugi::xml_node& node, const pugi::xml_attribute& id, WidgetIds& ids, LayoutProblems& problems) {
    // The problem for an unparsable or ill-formed id is left to the attribute check, so nothing is
    // recorded here.
    const auto value = ParseInteger(id.value());
    if (!value || CheckValueForm(id.value(), ValueForm::kId) != "") return;  // reported with the attribute
    // emplace leaves an existing entry unchanged, so the first widget keeps the id and each later
    // holder is reported by naming the first one's element.
    const auto [at, inserted] = ids.emplace(*value, node);
    if (!inserted)
        AddProblem(problems, node,
                   "ID " + std::to_string(*value) + " is already used by " + at->second.name() +
                       " (ids are unique within a window or page item)");
}

// A page item's widgets are found below the item's own root, never the root itself, so an item
// may use id 0 (the trophy list's closed medal is control 0); window widgets may not.
bool IsItemControlZero(const pugi::xml_attribute& a, bool labelsAreKeys) {
    // The value must be exactly "0", so any other spelling takes the normal id path.
    return !labelsAreKeys && std::string_view(a.name()) == "ID" && std::string_view(a.value()) == "0";
}

// Records id 0 without the form check that RecordId applies, while a second 0 in the same map is
// still reported.
void RecordItemControlZero(const pugi::xml_node& node, WidgetIds& ids, LayoutProblems& problems) {
    const auto [at, inserted] = ids.emplace(0, node);
    if (!inserted)
        AddProblem(problems, node,
                   "ID 0 is already used by " + std::string(at->second.name()) +
                       " (ids are unique within a window or page item)");
}

// Each element child must name the widget's one event and have non-empty text. Non-element
// children such as comments are passed over.
void CheckScripts(const pugi::xml_node& scripts, std::string_view event, LayoutProblems& problems) {
    for (const pugi::xml_node& script : scripts.children()) {
        if (script.type() != pugi::node_element) continue;
        if (std::string_view(script.attribute("EVENT").value()) != event ||
            std::string_view(script.child_value()).empty())
            AddProblem(
                problems, script,
                "a script needs EVENT=\"" + std::string(event) + "\" and a name as its text (others are skipped)");
    }
}

// Only the attributes of ANIMATION are examined, matched by exact name against this list; unknown
// ones are reported and the known ones are checked for form.
void CheckAnimation(const pugi::xml_node& animation, LayoutProblems& problems) {
    static const std::vector<std::pair<std::string_view, ValueForm>> keys{
        {"loop", ValueForm::kBool},     {"flip", ValueForm::kBool},  {"ping_pong", ValueForm::kBool},
        {"reverese", ValueForm::kBool}, {"grid", ValueForm::kPoint}, {"frames", ValueForm::kId},
        {"fps", ValueForm::kFloat}};
    for (const pugi::xml_attribute& a : animation.attributes()) {
        const auto rule = std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.first == a.name(); });
        if (rule == keys.end()) {
            AddProblem(
                problems, animation,
                std::string("unknown attribute ") + a.name() + " (loop, flip, ping_pong, reverese, grid, frames, fps)");
            continue;
        }
        const std::string fault = CheckValueForm(a.value(), rule->second);
        if (!fault.empty()) AddProblem(problems, animation, std::string(a.name()) + ": " + fault);
    }
}

// Only the first two element buttons are checked. Three buttons give an "only the first two"
// problem on the third, and count reaches 3, so there is no "needs two" problem. A single button
// gives that problem once, on BUTTONS.
void CheckPageButtons(const pugi::xml_node& buttons, const LayoutReferences& refs, WidgetIds& ids,
                      LayoutProblems& problems) {
    int count = 0;
    for (const pugi::xml_node& button : buttons.children()) {
        if (button.type() != pugi::node_element) continue;
        if (++count > 2) {
            AddProblem(problems, button, "only the first two buttons (previous, next) are read");
            continue;
        }
        for (const AttributeRule& rule :
             {Required("ID", ValueForm::kId), Required("TEXTURE", ValueForm::kText, Ref::kTexture)}) {
            // The names come from string literals, so data() is null-terminated, as pugixml's
            // attribute() needs.
            const pugi::xml_attribute a = button.attribute(rule.name.data());
            if (!a) AddProblem(problems, button, "missing " + std::string(rule.name));
            else CheckValue(button, rule.name, a.value(), rule.form, rule.ref, false, refs, problems);
        }
        // Button ids go into the same map as widget ids, so a button cannot reuse a widget's id.
        // There is no id-0 exemption here.
        if (const pugi::xml_attribute id = button.attribute("ID")) RecordId(button, id, ids, problems);
        if (const pugi::xml_node t = button.child("TRANSFORM"))
            CheckValue(t, "TRANSFORM", t.child_value(), ValueForm::kTransform, Ref::kNone, false, refs, problems);
    }
    if (count < 2) AddProblem(problems, buttons, "needs two buttons: previous, then next");
}

// Checks one widget element and recurses through its CONTEXT child, sharing ids and problems with
// the caller.
void CheckWidget(const pugi::xml_node& element, const WidgetRule& rule, bool labelsAreKeys,
                 const LayoutReferences& refs, WidgetIds& ids, LayoutProblems& problems) {
    // Attributes: known, well formed, required ones present.
    for (const pugi::xml_attribute& a : element.attributes()) {
        const auto matches = [&](const AttributeRule& r) { return r.name == a.name(); };
        auto known = std::find_if(rule.attributes.begin(), rule.attributes.end(), matches);
        if (known == rule.attributes.end()) {
            // Attributes that are unknown are reported and skipped, so no form problem is added on
            // top of the unknown-attribute problem.
            known = std::find_if(CommonAttributes().begin(), CommonAttributes().end(), matches);
            if (known == CommonAttributes().end()) {
                AddProblem(problems, element, std::string("unknown attribute ") + a.name());
                continue;
            }
        }
        // An item's control 0 skips CheckValue and so is not judged against the kId form.
        if (IsItemControlZero(a, labelsAreKeys)) continue;
        CheckValue(element, a.name(), a.value(), known->form, known->ref, labelsAreKeys, refs, problems);
    }
    // Each missing required attribute is reported on its own, so a PANEL9 with no attributes gets
    // ten problems.
    for (const AttributeRule& r : rule.attributes)
        if (r.required && !element.attribute(r.name.data()))
            AddProblem(problems, element,
                       "missing " + std::string(r.name) + " (the engine makes no widget without it)");
    // ID is recorded even when it failed its form check; RecordId then returns without recording
    // it.
    if (const pugi::xml_attribute id = element.attribute("ID")) {
        if (IsItemControlZero(id, labelsAreKeys)) {
            RecordItemControlZero(element, ids, problems);
        } else {
            RecordId(element, id, ids, problems);
        }
    }

    // Applies to every rule marked panel, which here means PANEL and PANEL9.
    if (rule.panel && !element.attribute("MOVABLE"))
        AddProblem(problems, element, "write MOVABLE=\"false\" (or \"true\") explicitly: a PANEL drags by default");
    // pugixml's empty() is true for an absent attribute, so this reports when exactly one of the
    // two is present.
    if (element.attribute("ROW_TEXTURE").empty() != element.attribute("DRAW_COUNT").empty())
        AddProblem(problems, element, "ROW_TEXTURE and DRAW_COUNT are read only together");
    const pugi::xml_attribute font = element.attribute("FONT"), fontTexture = element.attribute("FONT_TEXTURE");
    // "fonts big.xml" with "fonts big.png" passes, but "fonts big.xml" with "fonts small.png" is
    // reported.
    if (font && fontTexture && Stem(font.value()) != Stem(fontTexture.value()))
        AddProblem(problems, element,
                   std::string("FONT \"") + font.value() + "\" and FONT_TEXTURE \"" + fontTexture.value() +
                       "\" are not one font's description and atlas");
    // IMAGE and PROGRESS_BAR accept either form, and the check passes when both are present.
    if (rule.spriteTexture && !element.attribute("TEXTURE") && !element.child("FILE"))
        AddProblem(problems, element, "names no texture (a FILE child or a TEXTURE attribute)");
    // PAGE_NUMBER accepts FILE as either an attribute or a child.
    if (rule.element == "PAGE_NUMBER" && !element.attribute("FILE") && !element.child("FILE"))
        AddProblem(problems, element, "names no mark texture (FILE)");

    // Children: known, each at most once.
    std::vector<std::string_view> seen;
    for (const pugi::xml_node& child : element.children()) {
        // Each text or CDATA node is reported on the widget itself, since the text node has no
        // name of its own.
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            AddProblem(problems, element, "text directly inside a widget element is not read");
            continue;
        }
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = child.name();
        const auto matches = [&](const ChildRule& r) { return r.name == name; };
        auto known = std::find_if(rule.children.begin(), rule.children.end(), matches);
        if (known == rule.children.end()) {
            known = std::find_if(CommonChildren().begin(), CommonChildren().end(), matches);
            if (known == CommonChildren().end()) {
                AddProblem(problems, child, "unknown child of " + std::string(rule.element));
                continue;
            }
        }
        // Repeats are counted only among known children, so a repeated unknown child is reported
        // as unknown each time.
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
            AddProblem(problems, child, "repeated: only the first is read");
            continue;
        }
        seen.push_back(name);
        // Nested widgets share ids with this tree, so an id must be unique across every CONTEXT
        // level.
        switch (known->kind) {
            case ChildKind::kValue:
                CheckValue(child, name, child.child_value(), known->form, known->ref, labelsAreKeys, refs, problems);
                break;
            case ChildKind::kWidgets: CheckWidgetTree(child, labelsAreKeys, refs, ids, problems); break;
            case ChildKind::kScripts: CheckScripts(child, rule.scriptEvent, problems); break;
            case ChildKind::kItems: break;
            case ChildKind::kButtons: CheckPageButtons(child, refs, ids, problems); break;
            case ChildKind::kAnimation: CheckAnimation(child, problems); break;
        }
    }
}

}  // namespace

// pugixml's offset_debug gives the node's byte offset in the parsed text. The node name prefixes
// the message, giving e.g. "IMAGE: missing ID (...)".
void AddProblem(LayoutProblems& problems, const pugi::xml_node& node, const std::string& message) {
    problems.push_back({node.offset_debug(), std::string(node.name()) + ": " + message});
}

// Accepts a key with at most one space, and none at either end: "ui button.png" passes, while "ui
// button.png" fails because a second space is found after the first. Then the extension must end
// the key and refs.resource must know it. The first failure is reported alone and returns false.
bool CheckResourceKey(const pugi::xml_node& node, std::string_view what, std::string_view key,
                      std::string_view extension, const LayoutReferences& refs, LayoutProblems& problems) {
    const std::string quoted = "\"" + std::string(key) + "\"";
    const size_t blank = key.find(' ');
    if (key.empty() ||
        key.find(' ', blank == std::string_view::npos ? key.size() : blank + 1) != std::string_view::npos ||
        key.front() == ' ' || key.back() == ' ') {
        AddProblem(problems, node, std::string(what) + ": " + quoted + " is not a resource key (\"repository file\")");
        return false;
    }
    if (key.size() < extension.size() || key.substr(key.size() - extension.size()) != extension) {
        AddProblem(problems, node, std::string(what) + ": " + quoted + " does not end in " + std::string(extension));
        return false;
    }
    if (!refs.resource(key)) {
        AddProblem(problems, node, std::string(what) + ": " + quoted + " is not in the built content");
        return false;
    }
    return true;
}

// The first pass checks each element and notes whether any sibling is a panel, and the second pass
// runs only in that case.
void CheckWidgetTree(const pugi::xml_node& parent, bool labelsAreKeys, const LayoutReferences& refs, WidgetIds& ids,
                     LayoutProblems& problems) {
    bool hasPanel = false;
    for (const pugi::xml_node& child : parent.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            AddProblem(problems, parent, "text among widget elements is not read");
            continue;
        }
        if (child.type() != pugi::node_element) continue;
        const WidgetRule* rule = FindRule(child.name());
        if (rule == nullptr) {
            // A case-insensitive match gives a hint, so "Image" is reported with a pointer to
            // IMAGE.
            std::string hint;
            for (const WidgetRule& r : Vocabulary())
                if (SameIgnoringCase(r.element, child.name()))
                    hint = " (element names are case-sensitive: " + std::string(r.element) + ")";
            AddProblem(problems, child, "not a widget element; the engine skips it" + hint);
            continue;
        }
        hasPanel = hasPanel || rule->panel;
        CheckWidget(child, *rule, labelsAreKeys, refs, ids, problems);
    }
    // An earlier panel sibling takes the clicks over its area, and a later one may draw over its
    // siblings: what sits on a panel belongs in its CONTEXT.
    if (!hasPanel) return;
    for (const pugi::xml_node& child : parent.children()) {
        // Non-element nodes and unknown elements, already reported in the first pass, have no rule
        // here and are passed over.
        const WidgetRule* rule = child.type() == pugi::node_element ? FindRule(child.name()) : nullptr;
        if (rule != nullptr && rule->clickable && !rule->panel)
            AddProblem(problems, child, "a clickable widget beside a panel: nest it in the panel's CONTEXT");
    }
}

}  // namespace ContentBuilder
