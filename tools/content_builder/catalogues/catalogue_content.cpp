/*
 * Checks the hand-written catalogue XML files (purchases, store, trophies, advertising) against
 * the game's rules and against the content built so far, then copies their text unchanged into the
 * output. Each file is loaded into a Catalogue, which owns its text and pugixml document and
 * appends each problem, as a path and a line, to one shared fault string. Checks carry on after a
 * fault, so a single run reports them all. BuildCatalogueContent draws the art first so the
 * texture lookup sees it, collects the string keys, and runs the checks in order, passing the
 * purchase item names to the store check. It throws once if any fault was recorded.
 */
#include "tools/content_builder/catalogues/catalogue_content.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <stdexcept>
#include <vector>

#include <pugixml.hpp>

#include "tools/content_builder/catalogues/catalogue_art.h"
#include "tools/content_builder/format/resource_paths.h"
#include "tools/content_builder/rules/catalogue_rules.h"
#include "tools/content_builder/rules/default_player.h"
#include "tools/content_builder/rules/resource_files.h"
#include "tools/content_builder/strings/string_table_source.h"
#include "tools/content_builder/windows/window_content.h"

namespace ContentBuilder {
namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string, std::less<>>;

// Reads the whole file as bytes; a missing or unreadable file throws at once instead of becoming a
// fault.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One authored catalogue: its source, its text and its document; faults name its lines.
class Catalogue {
public:
    Catalogue(const fs::path& folder, std::string_view file, std::string& faults)
        : source_(folder / file), faults_(faults) {
        if (!fs::is_regular_file(source_)) {
            faults_ += source_.string() + ":1: missing\n";
            return;
        }
        text_ = ReadFile(source_);
        const pugi::xml_parse_result parsed = document_.load_buffer(text_.data(), text_.size());
        // A parse error is reported at the offset pugixml gives, which Fault turns into a line.
        if (!parsed) Fault(parsed.offset, std::string("not well-formed XML: ") + parsed.description());
    }

    // The root element when it has that name; a fault otherwise.
    pugi::xml_node Root(std::string_view name) {
        const pugi::xml_node root = document_.document_element();
        // The wrong-root fault is skipped for an empty text, which has already faulted as missing.
        // A root of another name yields a null node, so the check loops find nothing and their
        // final "root &&" tests skip the missing-item faults.
        if (!text_.empty() && root && root.name() != name)
            Fault(root, "the root element is not <" + std::string(name) + ">");
        return root.name() == name ? root : pugi::xml_node();
    }

    void Fault(std::ptrdiff_t offset, const std::string& what) {
        const auto end =
            text_.begin() + std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text_.size()));
        faults_ +=
            source_.string() + ":" + std::to_string(1 + std::count(text_.begin(), end, '\n')) + ": " + what + "\n";
    }
    void Fault(const pugi::xml_node& node, const std::string& what) { Fault(node.offset_debug(), what); }

    const std::string& Text() const { return text_; }

private:
    fs::path source_;
    // A reference to the caller's fault string, which must outlive this object.
    std::string& faults_;
    std::string text_;
    pugi::xml_document document_;
};

// Both match the whole string: an optional minus and digits, with IsNumber also allowing one
// fraction part. A plus sign, an exponent or a bare ".5" fails. The regex is built anew on each
// call.
bool IsInteger(std::string_view text) { return std::regex_match(std::string(text), std::regex("-?[0-9]+")); }
bool IsNumber(std::string_view text) { return std::regex_match(std::string(text), std::regex("-?[0-9]+(\\.[0-9]+)?")); }

template <typename List>
bool Contains(const List& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Element children of a node.
std::vector<pugi::xml_node> Elements(const pugi::xml_node& node) {
    std::vector<pugi::xml_node> elements;
    // Text, comment and other non-element children are skipped.
    for (const pugi::xml_node& child : node.children())
        if (child.type() == pugi::node_element) elements.push_back(child);
    return elements;
}

// What the catalogues may name, answered from the output so far and the string source.
struct Known {
    // Set by BuildCatalogueContent; it answers true for a non-empty name whose run path is already
    // in the output.
    std::function<bool(std::string_view)> texture;
    Names strings;
};

// An attribute that must be present and name a string key, respectively a built texture.
void RequireKey(Catalogue& file, const pugi::xml_node& e, const char* attribute, const Known& known) {
    const std::string value = e.attribute(attribute).as_string();
    if (!known.strings.count(value)) file.Fault(e, std::string(attribute) + ": \"" + value + "\" is not a string key");
}
void RequireTexture(Catalogue& file, const pugi::xml_node& e, const char* attribute, const Known& known) {
    const std::string value = e.attribute(attribute).as_string();
    if (!known.texture(value)) file.Fault(e, std::string(attribute) + ": \"" + value + "\" is not a built texture");
}

// The purchase file: every "item" with a name, a product id and a type; its names.
Names CheckPurchases(Catalogue& file) {
    Names names, products;
    const pugi::xml_node root = file.Root("inapp");
    for (const pugi::xml_node& item : Elements(root)) {
        // Every check runs for each child, so one item can give several faults.
        const std::string name = item.attribute("name").as_string(), product = item.attribute("product_id").as_string();
        const std::string type = item.attribute("type").as_string();
        if (std::string_view(item.name()) != "item")
            file.Fault(item, "<" + std::string(item.name()) + "> is not an <item>");
        if (name.empty() || product.empty()) file.Fault(item, "an item needs a name and a product_id");
        if (type != "Consumable" && type != "NonConsumable")
            file.Fault(item, "type is \"Consumable\" or \"NonConsumable\"");
        // Empty names and product ids are inserted too, so two items without a name also fault as
        // duplicates.
        if (!names.insert(name).second) file.Fault(item, "a second item named \"" + name + "\"");
        if (!products.insert(product).second) file.Fault(item, "a second item of product \"" + product + "\"");
        // A name must be the second-chance product or begin with "pack"; rfind(..., 0) tests only
        // the prefix.
        if (name != Rules::kSecondChanceProduct && name.rfind("pack", 0) != 0)
            file.Fault(item, "\"" + name + "\" is sold by no store item and unlocks no pack");
    }
    // Both products must be present; this is skipped when the root is missing or misnamed, which
    // has already faulted.
    for (std::string_view needed : {Rules::kSecondChanceProduct, Rules::kPackProduct})
        if (root && !names.count(needed)) file.Fault(root, "no item \"" + std::string(needed) + "\"");
    // The item names are returned, not the product ids; the store check matches each InAppKey
    // against them.
    return names;
}

// One store item's own attributes.
void CheckStoreItem(Catalogue& file, const pugi::xml_node& item, const Known& known, const Names& products) {
    RequireKey(file, item, "annotation", known);
    RequireTexture(file, item, "image", known);
    const std::string price = item.attribute("price").as_string(), value = item.attribute("value").as_string();
    // IsInteger fails on an empty string, so price[0] is read only when the text is a well-formed
    // integer; rejecting a leading minus then leaves 0 and up.
    if (!IsInteger(price) || price[0] == '-')
        file.Fault(item, "price \"" + price + "\" is not a whole number of 0 or more");
    if (!IsInteger(value) || value[0] == '-')
        file.Fault(item, "value \"" + value + "\" is not a whole number of 0 or more");
    const std::string name = item.attribute("name").as_string(), inapp = item.attribute("InAppKey").as_string();
    // Only the second-chance item may carry an InAppKey, and it must be exactly that product;
    // every other item must carry none.
    const std::string wanted = name == Rules::kSecondChanceProduct ? std::string(Rules::kSecondChanceProduct) : "";
    if (inapp != wanted) file.Fault(item, "InAppKey of \"" + name + "\" is \"" + wanted + "\"");
    if (!inapp.empty() && !products.count(inapp))
        file.Fault(item, "InAppKey \"" + inapp + "\" is no product of the purchase file");
}

// The store file: each ladder once, its rungs nested one in the other with rising values and prices
// from above the default player's count; each endless item once, endless and alone.
void CheckStore(Catalogue& file, const Known& known, const Names& products) {
    const pugi::xml_node root = file.Root("store");
    Names seen;
    for (const pugi::xml_node& top : Elements(root)) {
        const std::string name = top.attribute("name").as_string();
        if (!seen.insert(name).second) file.Fault(top, "a second item named \"" + name + "\"");
        const bool ladder = Contains(Rules::kStoreLadders, name);
        if (!ladder && !Contains(Rules::kStoreEndless, name))
            file.Fault(top, "\"" + name + "\" is no item the game knows");
        // The first rung must rise above the default player's count: lives for "life" and errors
        // for every other name. With 3 starting lives, a first life rung of value 3 faults and one
        // of 4 passes.
        int floor = name == "life" ? Rules::kStartingLives : Rules::kStartingErrors;
        // Starting at -1 lets a first price of 0 pass, since only a price at or below the last one
        // faults.
        long lastPrice = -1;
        // The ladder is walked downward: each rung's single element child is the next rung, until
        // a rung has none.
        for (pugi::xml_node rung = top; rung;) {
            if (std::string_view(rung.name()) != "item")
                file.Fault(rung, "<" + std::string(rung.name()) + "> is not an <item>");
            CheckStoreItem(file, rung, known, products);
            const std::vector<pugi::xml_node> below = Elements(rung);
            // An endless item is checked as a single rung with endless="true" and no children, and
            // the walk stops there.
            if (!ladder) {
                if (!rung.attribute("endless").as_bool()) file.Fault(rung, "\"" + name + "\" is endless");
                if (!below.empty()) file.Fault(rung, "an endless item has no rungs");
                break;
            }
            if (rung.attribute("endless")) file.Fault(rung, "a ladder's rung is not endless");
            if (std::string(rung.attribute("name").as_string()) != name)
                file.Fault(rung, "a rung of \"" + name + "\" has another name");
            // pugixml reads a non-numeric value as 0 here; CheckStoreItem has already faulted its
            // form.
            const int value = rung.attribute("value").as_int();
            const long price = rung.attribute("price").as_llong();
            if (value <= floor)
                file.Fault(rung, "value " + std::to_string(value) + " does not rise above " + std::to_string(floor));
            if (price <= lastPrice)
                file.Fault(rung,
                           "price " + std::to_string(price) + " does not rise above " + std::to_string(lastPrice));
            // Each rung raises the bar for the next, so values and prices must both strictly rise
            // down the ladder.
            floor = value;
            lastPrice = price;
            // Children past the first give one fault and are not walked.
            if (below.size() > 1) file.Fault(below[1], "a rung holds one next rung");
            rung = below.empty() ? pugi::xml_node() : below[0];
        }
    }
    // Every ladder and every endless item in the rules must appear at the top level.
    for (const auto& list : {std::vector<std::string_view>(Rules::kStoreLadders.begin(), Rules::kStoreLadders.end()),
                             std::vector<std::string_view>(Rules::kStoreEndless.begin(), Rules::kStoreEndless.end())})
        for (std::string_view name : list)
            if (root && !seen.count(name)) file.Fault(root, "no item \"" + std::string(name) + "\"");
}

// A trophy's picture: the attribute names a built texture and the child describes a one-frame
// animation.
void CheckPicture(Catalogue& file, const pugi::xml_node& trophy, const char* key, const Known& known) {
    RequireTexture(file, trophy, key, known);
    // The description is a child element named like the attribute, and it must hold an
    // <ANIMATION>.
    const pugi::xml_node picture = trophy.child(key);
    if (!picture) file.Fault(trophy, std::string("no <") + key + "> description");
    else if (!picture.child("ANIMATION")) file.Fault(picture, "no <ANIMATION> block");
}

void CheckCondition(Catalogue& file, const pugi::xml_node& c) {
    const std::string name = c.attribute("name").as_string(), type = c.attribute("value_type").as_string();
    const std::string value = c.attribute("value").as_string(), op = c.attribute("operator").as_string();
    if (std::string_view(c.name()) != "condition")
        file.Fault(c, "<" + std::string(c.name()) + "> is read as a condition");
    if (!Contains(Rules::kTrophyValues, name)) file.Fault(c, "\"" + name + "\" is no value the game tests");
    const bool number = type == "int" || type == "uint" || type == "float";
    if (!number && type != "bool") file.Fault(c, "value_type \"" + type + "\" is not bool, float, int or uint");
    // The value's form follows value_type: bool takes only "true" or "false", float takes
    // IsNumber, and int, uint and any unrecognised type take IsInteger.
    if (type == "bool" ? value != "true" && value != "false" : type == "float" ? !IsNumber(value) : !IsInteger(value))
        file.Fault(c, "value \"" + value + "\" is not a " + type);
    if (!Contains(std::array<std::string_view, 6>{">", "<", "==", "!=", ">=", "<="}, op))
        file.Fault(c, "operator \"" + op + "\" is not one of > < == != >= <=");
}

// The ordinary packs: the theme's, and any pack folder of the level sources.
Names OrdinaryPacks(const fs::path& content) {
    // Starts from the theme's packs and adds every subfolder of content/levels whose name begins
    // with "pack"; a missing levels folder adds nothing.
    Names packs(Rules::kOrdinaryPacks.begin(), Rules::kOrdinaryPacks.end());
    const fs::path levels = content / "levels";
    if (fs::is_directory(levels))
        for (const fs::directory_entry& e : fs::directory_iterator(levels))
            if (e.is_directory() && e.path().filename().string().rfind("pack", 0) == 0)
                packs.insert(e.path().filename().string());
    return packs;
}

// The trophies file: each trophy with its keys, pictures and a bonus, and exactly one condition;
// every trophy the game asks for.
void CheckTrophies(Catalogue& file, const Known& known, const Names& packs) {
    const pugi::xml_node root = file.Root("trophies");
    Names names, ids;
    for (const pugi::xml_node& trophy : Elements(root)) {
        const std::string name = trophy.attribute("name").as_string(), id = trophy.attribute("gc_id").as_string();
        if (std::string_view(trophy.name()) != "trophy")
            file.Fault(trophy, "<" + std::string(trophy.name()) + "> is not a <trophy>");
        if (!names.insert(name).second) file.Fault(trophy, "a second trophy named \"" + name + "\"");
        // One fault covers both an empty gc_id and a repeated one.
        if (id.empty() || !ids.insert(id).second) file.Fault(trophy, "gc_id \"" + id + "\" is empty or repeated");
        // The name attribute is both a string key and the identity matched against the wanted list
        // below.
        RequireKey(file, trophy, "name", known);
        RequireKey(file, trophy, "desc", known);
        const std::string bonus = trophy.attribute("bonus").as_string();
        if (!IsInteger(bonus) || bonus[0] == '-')
            file.Fault(trophy, "bonus \"" + bonus + "\" is not a whole number of 0 or more");
        CheckPicture(file, trophy, "image_open", known);
        CheckPicture(file, trophy, "image_close", known);
        // Every element from the first condition on is read as one.
        std::vector<pugi::xml_node> conditions;
        // Collecting starts at the first <condition> and takes every later element sibling,
        // whatever its tag. An element placed after the condition therefore counts towards the
        // total and is faulted by CheckCondition as not a condition.
        for (pugi::xml_node c = trophy.child("condition"); c; c = c.next_sibling())
            if (c.type() == pugi::node_element) conditions.push_back(c);
        if (conditions.size() != 1)
            file.Fault(trophy, "a trophy has exactly one condition, this one " + std::to_string(conditions.size()));
        for (const pugi::xml_node& c : conditions) CheckCondition(file, c);
    }
    Names wanted(Rules::kRequiredTrophies.begin(), Rules::kRequiredTrophies.end());
    // Each ordinary pack needs its own trophy: pack1 needs achievements_txt_pack1_name.
    for (const std::string& pack : packs) wanted.insert("achievements_txt_" + pack + "_name");
    for (const std::string& name : wanted)
        if (root && !names.count(name)) file.Fault(root, "no trophy \"" + name + "\"");
}

// The advertising file: one network element per network of the theme, each named once by its
// "name" value.
void CheckAdvertising(Catalogue& file) {
    const pugi::xml_node root = file.Root("ad");
    Names names;
    for (const pugi::xml_node& network : Elements(root)) {
        std::vector<std::string> named;
        for (const pugi::xml_node& param : Elements(network)) {
            // A child that is not a <param> with both attributes faults, but its key is still read
            // if it has one.
            if (std::string_view(param.name()) != "param" || !param.attribute("key") || !param.attribute("value"))
                file.Fault(param, "a network's values are <param key=... value=...>");
            if (std::string(param.attribute("key").as_string()) == "name")
                named.emplace_back(param.attribute("value").as_string());
        }
        // A network with no name or with several gets one fault and is skipped, so it is not
        // counted and may also cause a "no network" fault below.
        if (named.size() != 1) {
            file.Fault(network, "a network has one \"name\"");
            continue;
        }
        if (!Contains(Rules::kAdNetworks, named[0]))
            file.Fault(network, "\"" + named[0] + "\" is not a network of the theme");
        if (!names.insert(named[0]).second) file.Fault(network, "a second network \"" + named[0] + "\"");
    }
    for (std::string_view name : Rules::kAdNetworks)
        if (root && !names.count(name)) file.Fault(root, "no network \"" + std::string(name) + "\"");
}

}  // namespace

void BuildCatalogueContent(const std::string& contentDir, OutputTree& out) {
    // The art is written first, so the texture lookup below finds the medal and shop-icon files.
    BuildCatalogueArt(out);
    const fs::path content(contentDir), folder = content / Rules::kCatalogueSource;
    // Texture names are looked up in the output through RunPathOfKey; an empty name never matches.
    Known known{[&out](std::string_view key) { return !key.empty() && out.Has(RunPathOfKey(key)); }, {}};
    // A missing strings source throws from ReadFile instead of becoming a fault.
    for (StringEntry& e : ParseStringsSource(ReadFile(content / Rules::kStringsSource)))
        known.strings.insert(std::move(e.key));

    std::string faults;
    // Each Catalogue refers to faults, which is declared before them. Purchases is checked before
    // the store because the store needs its item names.
    Catalogue purchases(folder, Rules::kPurchasesFile, faults);
    const Names products = CheckPurchases(purchases);
    Catalogue store(folder, Rules::kStoreFile, faults);
    CheckStore(store, known, products);
    Catalogue trophies(folder, Rules::kTrophiesFile, faults);
    CheckTrophies(trophies, known, OrdinaryPacks(content));
    Catalogue advertising(folder, Rules::kAdvertisingFile, faults);
    CheckAdvertising(advertising);
    // All four files are checked before this single throw, so a run reports every fault. When it
    // throws, no catalogue is written, but the art written above stays in the output.
    if (!faults.empty()) throw std::runtime_error("catalogue faults:\n" + faults);

    // Each catalogue is copied from the text as read; its parsed document serves only the checks.
    for (const auto& [file, name] :
         {std::pair{&purchases, Rules::kPurchasesFile}, std::pair{&store, Rules::kStoreFile},
          std::pair{&trophies, Rules::kTrophiesFile}, std::pair{&advertising, Rules::kAdvertisingFile}})
        out.Write(RunPath(Rules::kCatalogueFolder, name), file->Text());
}

}  // namespace ContentBuilder
