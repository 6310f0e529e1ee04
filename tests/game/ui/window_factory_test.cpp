/*
 * Tests that CreateWindowByType turns a window description into the class named by its "_type"
 * attribute and fills it in, and that it returns null for anything it does not recognise. Each
 * case parses a short XML string and passes the parsed document to the factory.
 */
#include "game/ui/window_factory.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/windows/window_editbox.h"
#include "engine/windows/window_simple.h"
#include "tests/test_kit/parsed_xml.h"

namespace QRV {
namespace {

// Takes ownership of the factory's raw result, so a window that was made is deleted when the case
// ends and a null result compares equal to nullptr.
std::unique_ptr<JCWindow> Create(const std::string& xml) {
    const TestKit::ParsedXml parsed(xml);
    return std::unique_ptr<JCWindow>(CreateWindowByType(parsed.document));
}

TEST(WindowFactory, KnownTypesMakeTheirClassLoadedAndPlaced) {
    const struct {
        const char* type;
        const std::type_info& made;
    } cases[] = {{"G_WINDOW_EDITBOX", typeid(JCWindow_Editbox)}, {"G_WINDOW_SIMPLE", typeid(JCWindow_Simple)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const auto window = Create(std::string("<W _type=\"") + c.type + R"(" _name="Named" _typeOpen="SH_MOVE_UP"/>)");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(typeid(*window), c.made);
        EXPECT_EQ(window->name, "Named");
        // "_typeOpen" is "SH_MOVE_UP", and the test expects the new window at the start of that
        // move, 3 × 384 = 1152 in Y, before any update.
        EXPECT_FLOAT_EQ(window->windowTransform->positionY, 3.0f * 384.0f);  // placed at its start
    }
}

TEST(WindowFactory, UnknownTypesAndFilesWithoutTypeOrNameMakeNothing) {
    // One case each: an unknown type, the right type in lower case (the match is case-sensitive),
    // no name, no type, and a type the factory does not build.
    for (const char* xml :
         {R"(<W _type="GG_WINDOW_NOPE" _name="A"/>)", R"(<W _type="g_window_simple" _name="A"/>)",
          R"(<W _type="G_WINDOW_SIMPLE"/>)", R"(<W _name="A"/>)", R"(<W _type="G_WINDOW_CONFIRM" _name="A"/>)"}) {
        EXPECT_EQ(Create(xml), nullptr) << xml;
    }
}

}  // namespace
}  // namespace QRV
