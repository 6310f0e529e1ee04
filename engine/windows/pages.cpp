/*
 * Lays out items in a grid of cols by rows per page along a strip transform, and lets a slide
 * effect move that strip from page to page. Load reads the layout and makes the items, and each
 * item added is parented to the strip and counted into pages by UpdatePageCount. ArrangeItems
 * places the items, and RebuildPageGui hangs their GUI trees under the grid's own root. Pointer
 * messages go first to the slide effect and then only to the items of the current page, and a
 * release that was no drag becomes a click. The slide effect reports back through OnSlideBegin and
 * OnPageChanged, which set currentPage and keep an optional page-number widget in step.
 */
#include "engine/windows/pages.h"

// The layout (JCPages::Load), attributes of the element read in this order:
//   "cols", "rows"            the grid of one page (each updates the page count and the places)
//   "interval_x", "interval_y" the gaps between items, in pixels
//   "turn_type"               "SLIDE_HORIZONTAL", "SLIDE_VERTICAL", "MOMENTAL" (any other text);
//                             also the slide effect's; kept when absent
//   "turn_offset"             "x y", from one page to the next; absent: the logical screen size
//   "pos"                     "x y", the strip's position
//   "slide_rect"              "x1 y1 x2 y2", where drags start; absent: none
//   "turn_speed"              the slide speed in pixels per second (positive; kept otherwise)
// then every child element is one item, made by the delegate (which may skip it), else by
// CreateItem, else as a plain JCPagesItem; the index counts the items made.

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/conversions.h"
#include "engine/graphics/render.h"
#include "engine/graphics/screen_size.h"
#include "engine/gui/gui_page_number.h"
#include "engine/platform/input.h"
#include "engine/resources/load_error.h"
#include "engine/resources/resource_loaders.h"
#include "engine/resources/text_parsers.h"
#include "engine/windows/pointer_data.h"

using namespace QRV;

namespace {

int32_t IntAttribute(const pugi::xml_node& element, const char* name) {
    return AsciiToInt(element.attribute(name).as_string());
}

// Saturates instead of overflowing on absurd layouts.
int32_t ClampToInt(int64_t value) {
    // Example: cols 70000 and rows 70000 multiply in 64 bits to 4,900,000,000, which comes back as
    // 2,147,483,647 rather than a wrapped count.
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Only these two buttons reach the slide effect and the items; for any other, OnMouseDown and
// OnMouseUp return 0 without passing it on.
bool IsGridButton(int32_t button) { return button == VK_LBUTTON || button == VK_RBUTTON; }

}  // namespace

// The effect moves stripTransform and reports to this grid; its first LayoutPages takes the
// strip's placement now as page 0's, and the drag limits start from its default view rectangle.
JCPages::JCPages() {
    slideEffect.strip = &stripTransform;
    slideEffect.delegate = this;
    slideEffect.LayoutPages();
    slideEffect.UpdateDragLimits();
}

JCPages::~JCPages() {
    // The items' trees are theirs: the root must not delete them with itself.
    gui.rootObject->children.clear();
    gui.levels.clear();
    // Owned items are deleted; borrowed ones live on with their owner but are cut from
    // stripTransform, which is a member and goes with this grid.
    for (JCPagesItem* item : items) {
        if (Owns(item)) {
            delete item;
        } else {
            item->Message(MSG::SetParentTransform, 0.0f, 0.0f, 0.0f, nullptr);
        }
    }
    items.clear();
    borrowed.clear();
}

// Only a and data are read: a is the covered flag, data carries the button. A drag always answers
// 0, whatever the items returned.
int32_t JCPages::Message(int32_t messageId, float a, float, float, void* data) {
    switch (messageId) {
        case MSG::Tick: Update(); return 0;
        case MSG::Draw: Draw(); return 0;
        case MSG::PointerPressed: return OnMouseDown(ButtonOf(data));
        case MSG::PointerReleased: return OnMouseUp(ButtonOf(data));
        case MSG::PointerDragged: OnMouseMove(); return 0;
        case MSG::PointerCovered:
            // The items' trees hang on the grid's own.
            if (gui.rootObject != nullptr) gui.rootObject->SetCovered(a != 0.0f);
            return 0;
        case MSG::LoadResources: LoadResources(); return 0;
        case MSG::ReleaseResources: UnloadResources(); return 0;
        default: return 0;
    }
}

void JCPages::Draw() { gui.Draw(); }

void JCPages::Update() {
    for (size_t i = 0; i < items.size(); ++i) items[i]->Message(MSG::Tick, 0.0f, 0.0f, 0.0f, nullptr);
    slideEffect.Message(MSG::Tick, 0.0f, 0.0f, 0.0f, nullptr);
}

size_t JCPages::CurrentPageBegin() const {
    // A perPage below 1 or a negative page gives the empty range 0..0. Example: perPage 6, page 2,
    // 14 items: begin min(12, 14) = 12, CurrentPageEnd min(18, 14) = 14, so the last page holds
    // two items.
    if (perPage < 1 || currentPage < 0) return 0;
    return static_cast<size_t>(std::min<int64_t>(int64_t{currentPage} * perPage, static_cast<int64_t>(items.size())));
}

size_t JCPages::CurrentPageEnd() const {
    if (perPage < 1 || currentPage < 0) return 0;
    return static_cast<size_t>(
        std::min<int64_t>((int64_t{currentPage} + 1) * perPage, static_cast<int64_t>(items.size())));
}

int32_t JCPages::OnMouseDown(int32_t button) {
    if (!IsGridButton(button)) return 0;
    // The slide effect sees every press first, even one an item then takes, so a drag may start on
    // top of an item.
    slideEffect.Message(MSG::PointerPressed, 0.0f, 0.0f, 0.0f, ButtonData(button));
    // The bounds are read afresh: an item's widgets may change the grid.
    for (size_t i = CurrentPageBegin(); i < CurrentPageEnd(); ++i) {
        if (items[i]->Message(MSG::PointerPressed, 0.0f, 0.0f, 0.0f, ButtonData(button)) == MSG_RESULT::Stop) {
            return MSG_RESULT::Stop;
        }
    }
    return 0;
}

int32_t JCPages::OnMouseMove() {
    slideEffect.Message(MSG::PointerDragged, 0.0f, 0.0f, 0.0f, nullptr);
    for (size_t i = CurrentPageBegin(); i < CurrentPageEnd(); ++i) {
        if (items[i]->Message(MSG::PointerDragged, 0.0f, 0.0f, 0.0f, nullptr) == MSG_RESULT::Stop) {
            return MSG_RESULT::Stop;
        }
    }
    return 0;
}

int32_t JCPages::OnMouseUp(int32_t button) {
    if (!IsGridButton(button)) return 0;
    // Stop from the effect means the strip moved kDragThreshold pixels or more: the release was a
    // drag, and no item hears of it.
    if (slideEffect.Message(MSG::PointerReleased, 0.0f, 0.0f, 0.0f, ButtonData(button)) == MSG_RESULT::Stop) return 0;
    for (size_t i = CurrentPageBegin(); i < CurrentPageEnd(); ++i) {
        JCPagesItem* item = items[i];
        // The first item of the current page that answers Stop is the clicked one; the delegate
        // hears first, then the virtual OnItemClick, and 1 is returned, not Stop.
        if (item->Message(MSG::PointerReleased, 0.0f, 0.0f, 0.0f, ButtonData(button)) != MSG_RESULT::Stop) continue;
        if (delegate != nullptr) delegate->OnItemClick(item);
        OnItemClick(item);
        return 1;
    }
    return 0;
}

void JCPages::Load(const pugi::xml_node& element, const JC_STRING_TABLE* table) {
    // Each of cols and rows recomputes perPage, the page count and the places at once, the first
    // with rows as it stood before. Example: cols 3 and rows 2 give perPage 6, so 14 items make 3
    // pages.
    cols = IntAttribute(element, "cols");
    perPage = ClampToInt(int64_t{cols} * rows);
    UpdatePageCount();
    ArrangeItems();
    rows = IntAttribute(element, "rows");
    perPage = ClampToInt(int64_t{cols} * rows);
    UpdatePageCount();
    ArrangeItems();
    intervalX = IntAttribute(element, "interval_x");
    intervalY = IntAttribute(element, "interval_y");

    if (const pugi::xml_attribute type = element.attribute("turn_type")) turnType = ParseSlideType(type.as_string());
    slideEffect.type = turnType;

    if (const pugi::xml_attribute offset = element.attribute("turn_offset")) {
        ParseVector2(offset.as_string(), pageOffsetX, pageOffsetY);
    } else {
        pageOffsetX = LogicalScreenWidth();
        pageOffsetY = LogicalScreenHeight();
    }
    if (const pugi::xml_attribute position = element.attribute("pos")) {
        float x = 0.0f;
        float y = 0.0f;
        ParseVector2(position.as_string(), x, y);
        SetPosition(x, y);
    }
    slideEffect.pageStepX = pageOffsetX;
    slideEffect.pageStepY = pageOffsetY;

    float view[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // ParseNumberList leaves view untouched on fewer than four numbers, so an absent slide_rect
    // gives 0,0,0,0, strictly inside which no press lies: no drag can start.
    ParseNumberList(element.attribute("slide_rect").as_string(), view);
    slideEffect.viewX1 = view[0];
    slideEffect.viewY1 = view[1];
    slideEffect.viewX2 = view[2];
    slideEffect.viewY2 = view[3];
    slideEffect.UpdateDragLimits();

    float speed = 0.0f;
    // A 0, negative or unreadable speed is ignored.
    if (ParseFloat(element.attribute("turn_speed").as_string(), speed) && speed > 0.0f) slideEffect.speed = speed;

    int32_t index = 0;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        JCPagesItem* item = nullptr;
        if (delegate != nullptr) {
            // With a delegate, its null answer skips the child: neither CreateItem nor the plain
            // item is tried, and the index is not used up.
            item = delegate->CreateItem(child, index);
            if (item == nullptr) continue;
        } else {
            // The virtual CreateItem, null by default, comes first, so without a delegate every
            // element child makes an item.
            item = CreateItem(child, index);
            if (item == nullptr) item = new JCPagesItem(child, index, table);
        }
        AddItem(item);
        ++index;
    }
}

void JCPages::LoadFromFile(const std::string& key) {
    pugi::xml_document* document = AcquireXmlResource(key);
    if (document == nullptr) ShowLoadErrorAndExit(key);
    Load(document->document_element(), nullptr);
    ReleaseXml(document);
}

void JCPages::RefreshItems() {
    for (size_t i = 0; i < items.size(); ++i) items[i]->Message(MSG::Refresh, 0.0f, 0.0f, 0.0f, nullptr);
}

void JCPages::LoadResources() {
    for (size_t i = 0; i < items.size(); ++i) items[i]->Message(MSG::LoadResources, 0.0f, 0.0f, 0.0f, nullptr);
    // The cells are laid out again after loading, since ArrangeItems takes the cell size from what
    // the first item answers then.
    ArrangeItems();
}

void JCPages::UnloadResources() {
    for (size_t i = 0; i < items.size(); ++i) items[i]->Message(MSG::ReleaseResources, 0.0f, 0.0f, 0.0f, nullptr);
}

// The page is counted from currentPage, which changes only in OnPageChanged when a slide ends, so
// two calls during one slide aim at the same page. Beyond the first or last page SlideToPage
// returns false and nothing moves.
bool JCPages::NextPage() { return slideEffect.SlideToPage(currentPage + 1); }

bool JCPages::PrevPage() { return slideEffect.SlideToPage(currentPage - 1); }

void JCPages::SetPosition(float x, float y) {
    // z is reset to 0 and the new placement becomes page 0's, so the slide targets move with it.
    stripTransform.positionX = x;
    stripTransform.positionY = y;
    stripTransform.positionZ = 0.0f;
    slideEffect.LayoutPagesFromStrip();
}

JCPagesItem* JCPages::CreateItem(const pugi::xml_node&, int32_t) { return nullptr; }

void JCPages::OnItemClick(JCPagesItem*) {}

void JCPages::OnSlideBegin() {
    if (delegate != nullptr) delegate->OnSlideBegin();
}

void JCPages::OnPageChanged(int32_t page) {
    currentPage = page;
    if (delegate != nullptr) delegate->OnPageChanged(page);
    if (pageNumber != nullptr) {
        pageNumber->record.marks.currentPage = page;
        pageNumber->UpdateButtons();
    }
}

void JCPages::ShowIndicator() {
    // The widget is hidden with 0 or 1 page.
    if (pageNumber == nullptr) return;
    pageNumber->record.marks.pageCount = pageCount;
    pageNumber->record.marks.currentPage = currentPage;
    pageNumber->UpdateButtons();
    pageNumber->SetVisible(pageCount > 1);
}

void JCPages::SetPageNumberWidget(JCGUI_PageNumber* widget) {
    pageNumber = widget;
    if (widget == nullptr) return;
    widget->record.pageChangedArgument = reinterpret_cast<uintptr_t>(this);
    widget->record.pageChanged = &JCPages::OnIndicatorPage;
    ShowIndicator();
}

void JCPages::OnIndicatorPage(uintptr_t self) { reinterpret_cast<JCPages*>(self)->GoToNumberPage(); }

void JCPages::GoToNumberPage() {
    // Widget choices are ignored while pagingEnabled is 0; an out-of-range page makes SlideToPage
    // return false and nothing changes.
    if (pagingEnabled == 0 || pageNumber == nullptr) return;
    slideEffect.SlideToPage(pageNumber->record.marks.currentPage);
}

void JCPages::UpdatePageCount() {
    const int64_t count = static_cast<int64_t>(items.size());
    // Ceiling division: 14 items at perPage 6 give (14 + 5) / 6 = 3 pages, 12 give 2, none give 0.
    pageCount = perPage >= 1 ? ClampToInt((count + perPage - 1) / perPage) : 0;
    slideEffect.pageCount = std::max(0, pageCount);
    slideEffect.LayoutPages();
    ShowIndicator();
}

void JCPages::RebuildPageGui() {
    std::vector<JC_GUI_OBJECT*>& shown = gui.rootObject->children;
    // With currentPageOnly set only the current page's item trees hang on the root, else all; an
    // item without gui adds nothing.
    shown.clear();
    const size_t begin = currentPageOnly != 0 ? CurrentPageBegin() : 0;
    const size_t end = currentPageOnly != 0 ? CurrentPageEnd() : items.size();
    for (size_t i = begin; i < end; ++i) {
        if (items[i]->gui != nullptr) shown.push_back(items[i]->gui->rootObject);
    }
    gui.RebuildLevels();
}

bool JCPages::RemoveItem(JCPagesItem* item) {
    // The item is never deleted here; being in neither list afterwards, it is no longer deleted by
    // the grid either.
    if (item == nullptr) return false;
    const auto found = std::find(items.begin(), items.end(), item);
    if (found == items.end()) return false;
    items.erase(found);
    std::erase(borrowed, item);
    // It no longer lies on this strip.
    item->Message(MSG::SetParentTransform, 0.0f, 0.0f, 0.0f, nullptr);
    UpdatePageCount();
    ArrangeItems();
    RebuildPageGui();
    // Example: 13 items at perPage 6 on page 2, less one, leave 2 pages, so the strip slides back
    // to page 1.
    if (pageCount > 0 && currentPage >= pageCount) slideEffect.SlideToPage(pageCount - 1);
    return true;
}

void JCPages::ArrangeItems() {
    if (items.empty()) return;
    const int32_t w = items[0]->Message(MSG::QueryWidth, 0.0f, 0.0f, 0.0f, nullptr);
    const int32_t h = items[0]->Message(MSG::QueryHeight, 0.0f, 0.0f, 0.0f, nullptr);
    // Example: cols 3, w 100, intervalX 20: pageWidth 340, x0 = -170 + 50 = -120, stepX 120, so
    // the columns stand at -120, 0 and 120, centred on the strip.
    pageWidth = ClampToInt(int64_t{cols} * w + (int64_t{cols} - 1) * intervalX);
    pageHeight = ClampToInt(int64_t{rows} * h + (int64_t{rows} - 1) * intervalY);
    float x0 = -static_cast<float>(pageWidth) / 2.0f + static_cast<float>(w) / 2.0f;
    float y0 = -static_cast<float>(pageHeight) / 2.0f + static_cast<float>(h) / 2.0f;
    const float stepX = static_cast<float>(int64_t{intervalX} + w);
    const float stepY = static_cast<float>(int64_t{intervalY} + h);
    int32_t c = 0;
    int32_t r = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        // Wrapping is checked before placing, so item 0 sits at column 0, row 0.
        if (c >= cols) {
            c = 0;
            ++r;
        }
        // Past the last row a new page begins: vertical slides stack pages along y, horizontal and
        // momental ones along x.
        if (r >= rows) {
            r = c = 0;
            // The next page lies one page offset further along the strip.
            if (turnType == SLIDE_TYPE::Vertical) {
                y0 += pageOffsetY;
            } else {
                x0 += pageOffsetX;
            }
        }
        const float x = x0 + stepX * static_cast<float>(c);
        const float y = y0 + stepY * static_cast<float>(r);
        items[i]->Message(MSG::SetPosition, x, y, 0.0f, nullptr);
        items[i]->Message(MSG::AfterSetPosition, 0.0f, 0.0f, 0.0f, reinterpret_cast<void*>(uintptr_t{4}));
        ++c;
    }
}

void JCPages::AddItem(JCPagesItem* item) { Append(item, true); }

void JCPages::BorrowItem(JCPagesItem* item) { Append(item, false); }

bool JCPages::Owns(const JCPagesItem* item) const {
    return std::find(borrowed.begin(), borrowed.end(), item) == borrowed.end() &&
           std::find(items.begin(), items.end(), item) != items.end();
}

void JCPages::Append(JCPagesItem* item, bool owned) {
    // An item held twice would be deleted twice.
    if (item == nullptr || std::find(items.begin(), items.end(), item) != items.end()) return;
    // The item moves with every slide; the count, indicator and shown trees are brought up to date
    // here, but the places are not.
    item->Message(MSG::SetParentTransform, 0.0f, 0.0f, 0.0f, &stripTransform);
    items.push_back(item);
    if (!owned) borrowed.push_back(item);
    UpdatePageCount();
    RebuildPageGui();
}
