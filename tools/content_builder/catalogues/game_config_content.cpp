/*
 * Builds the game's configuration XML files as text from the rule tables and writes them to the
 * output. Attribute and Params build XML-escaped attributes and <param key value> lines. Each *Xml
 * function wraps these in its root element after the shared XML declaration.
 */
#include "tools/content_builder/catalogues/game_config_content.h"

#include <span>

#include "tools/content_builder/format/resource_paths.h"
#include "tools/content_builder/format/xml_number.h"
#include "tools/content_builder/format/xml_text.h"
#include "tools/content_builder/rules/default_player.h"
#include "tools/content_builder/rules/game_config.h"
#include "tools/content_builder/rules/resource_files.h"

namespace ContentBuilder {
namespace {

constexpr std::string_view kXmlHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// Returns ` name="value"` with a leading space, so calls chain straight after a tag name; only the
// value is escaped.
std::string Attribute(std::string_view name, std::string_view value) {
    return " " + std::string(name) + "=\"" + XmlEscape(value) + "\"";
}

std::string Params(std::span<const Rules::ConfigValue> values, std::string_view indent) {
    std::string xml;
    for (const Rules::ConfigValue& v : values)
        xml += std::string(indent) + "<param" + Attribute("key", v.key) + Attribute("value", v.value) + "/>\n";
    return xml;
}

std::string Flag(bool value) { return value ? "true" : "false"; }

}  // namespace

std::string GameSettingsXml() {
    return std::string(kXmlHead) + "<game>\n" + Params(Rules::kGameSettings, "  ") + "</game>\n";
}

std::string EditionsXml() {
    // Two <edition> elements, the base edition first and the desktop edition second.
    return std::string(kXmlHead) + "<editions>\n  <edition>\n" + Params(Rules::kBaseEdition, "    ") +
           "  </edition>\n  <edition>\n" + Params(Rules::kDesktopEdition, "    ") + "  </edition>\n</editions>\n";
}

std::string GameplayConfigXml() {
    return std::string(kXmlHead) + "<gameplay>\n" + Params(Rules::kGameplayConfig, "  ") + "</gameplay>\n";
}

std::string DefaultPlayerXml() {
    const Rules::DefaultPlayer& p = Rules::kDefaultPlayer;
    std::string items;
    for (const Rules::ItemCount& item : p.items)
        items += "    <item" + Attribute("name", item.name) + Attribute("count", XmlNumber(item.count)) + "/>\n";
    std::string levels;
    for (std::string_view level : p.openLevels) {
        // Each listed level gets one is_open param set to true; levels not listed get no element.
        levels += "    <level" + Attribute("name", level) + ">\n      <param" + Attribute("key", "is_open") +
                  Attribute("value", Flag(true)) + "/>\n    </level>\n";
    }
    return std::string(kXmlHead) + "<player" + Attribute("name", p.name) +
           Attribute("sound_volume", XmlNumber(p.soundVolume)) + Attribute("music_volume", XmlNumber(p.musicVolume)) +
           Attribute("passed_tutorial", Flag(p.passedTutorial)) + Attribute("game_cursor", Flag(p.gameCursor)) +
           Attribute("inapp_bought", Flag(p.inappBought)) + ">\n  <playeritems>\n" + items +
           "  </playeritems>\n  <levels>\n" + levels + "  </levels>\n  <packs/>\n  <health" +
           Attribute("increment", Flag(false)) + Attribute("count", XmlNumber(Rules::kStartingLives)) +
           Attribute("countdown", "0") + Attribute("time_refill_heart", XmlNumber(p.refillSeconds)) + "/>\n</player>\n";
}

void BuildGameConfig(OutputTree& out) {
    // Game settings go straight under Resources/, not through RunPath like the three
    // catalogue-folder files.
    out.Write("Resources/" + std::string(Rules::kGameSettingsFile), GameSettingsXml());
    out.Write(RunPath(Rules::kCatalogueFolder, Rules::kEditionsFile), EditionsXml());
    out.Write(RunPath(Rules::kCatalogueFolder, Rules::kGameplayConfigFile), GameplayConfigXml());
    out.Write(RunPath(Rules::kCatalogueFolder, Rules::kDefaultPlayer.file), DefaultPlayerXml());
}

}  // namespace ContentBuilder
