/*
 * Shows one trophy in a paged grid: the item names its trophy in its "trophy" property and looks
 * it up in the trophy list each time it needs it. RestoreResources fills the name, description and
 * bonus labels and copies the open and closed medal pictures into the item's images, then
 * ShowMedal leaves only the medal that matches the award state visible. From construction to
 * destruction the item listens for TrophyAwarded, so an award flips its medal at once, and Refresh
 * does the same on demand. The trophy list, string table and dispatcher are borrowed and may be
 * null.
 */
#include "game/screens/trophy_item.h"

#include "engine/core/conversions.h"
#include "engine/graphics/animation.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/gui_label.h"
#include "engine/gui/gui_root.h"
#include "engine/resources/hot_spot.h"
#include "engine/resources/string_table.h"
#include "game/data/game_events.h"
#include "game/data/trophy.h"
#include "game/data/trophy_list.h"

namespace {

// Null for a missing tree, a missing control or a control of another class.
template <class Widget>
Widget* FindControl(QRV::JC_GUI_ROOT* gui, int32_t id) {
    if (gui == nullptr || gui->rootObject == nullptr) return nullptr;
    return dynamic_cast<Widget*>(gui->rootObject->FindChildById(id));
}

}  // namespace

// The sprite's transform is saved before Assign and set back after it, so the image keeps its
// place in the layout instead of the picture's. Nothing happens for a null image or an image
// without a sprite.
void CopyPictureInto(QRV::JC_GUI_IMAGE* image, const QRV::G_ANIMATION& picture) {
    if (image == nullptr || image->sprite == nullptr) return;
    QRV::G_ANIMATION* sprite = image->sprite;
    QRV::JS_TRANSFORM3* place = sprite->transform;
    // Assign gives the old texture back first; the copy counts its own user when it binds.
    sprite->Assign(picture);
    sprite->SetTransform(place);
    sprite->RestoreResources();
    // The pivot is reset only when the copied picture carries a hot spot.
    if (QRV::IsHotSpot(sprite->hotSpot)) sprite->SetPivotFromHotSpot(sprite->hotSpot);
    // Setting the image's current alpha again carries it onto the newly copied sprite.
    image->SetAlpha(image->alpha);
}

gcPagesItem_Trophy::gcPagesItem_Trophy(const pugi::xml_node& element, int32_t index, const JCTrophyList* trophies,
                                       const QRV::JC_STRING_TABLE* strings, QRV::gEventDispatcher* dispatcher)
    : JCPagesItem(element, index, nullptr), trophies(trophies), strings(strings), dispatcher(dispatcher) {
    // The handler is subscribed before joining the dispatcher, so it is in place as soon as events
    // can arrive.
    Subscribe<&gcPagesItem_Trophy::OnTrophyAwarded>(gcEvent::TrophyAwarded, this);
    if (dispatcher != nullptr) dispatcher->AddListener(this);
}

// Leaving the dispatcher stops awards from reaching a destroyed item.
gcPagesItem_Trophy::~gcPagesItem_Trophy() {
    if (dispatcher != nullptr) dispatcher->RemoveListener(this);
}

std::string gcPagesItem_Trophy::TrophyName() const {
    const JSProperty* name = GetProperty("trophy");
    return name != nullptr ? name->text : std::string();
}

QRV::G_TROPHY* gcPagesItem_Trophy::FindTrophy() const {
    if (trophies == nullptr) return nullptr;
    const std::string name = TrophyName();
    // An empty name gives null without searching the list.
    return name.empty() ? nullptr : trophies->FindTrophy(name);
}

void gcPagesItem_Trophy::RestoreResources() {
    JCPagesItem::RestoreResources();
    const QRV::G_TROPHY* trophy = FindTrophy();
    if (trophy == nullptr) return;
    // Without a string table the key itself is shown, widened from UTF-8.
    const auto localised = [this](const std::string& key) {
        return strings != nullptr ? strings->GetWide(key) : QRV::Utf8ToWide(key);
    };
    if (auto* name = FindControl<QRV::JC_GUI_WLABEL>(gui, TrophyItemControl::kName))
        name->SetText(localised(trophy->name));
    if (auto* desc = FindControl<QRV::JC_GUI_WLABEL>(gui, TrophyItemControl::kDescription))
        desc->SetText(localised(trophy->desc));
    // The bonus is shown as a plain number, not localised.
    if (auto* bonus = FindControl<QRV::JC_GUI_WLABEL>(gui, TrophyItemControl::kBonus))
        bonus->SetText(QRV::Utf8ToWide(QRV::IntToString(trophy->bonus)));
    CopyPictureInto(FindControl<QRV::JC_GUI_IMAGE>(gui, TrophyItemControl::kOpenMedal), trophy->openPicture);
    CopyPictureInto(FindControl<QRV::JC_GUI_IMAGE>(gui, TrophyItemControl::kClosedMedal), trophy->closedPicture);
    ShowMedal(*trophy);
}

void gcPagesItem_Trophy::Refresh() {
    if (const QRV::G_TROPHY* trophy = FindTrophy()) ShowMedal(*trophy);
}

// Awards are matched by trophy name; an award for another trophy is ignored.
void gcPagesItem_Trophy::OnTrophyAwarded(QRV::G_TROPHY* trophy) {
    if (trophy == nullptr || trophy->name != TrophyName()) return;
    ShowMedal(*trophy);
}

// Exactly one of the two medals is visible at a time.
void gcPagesItem_Trophy::ShowMedal(const QRV::G_TROPHY& trophy) {
    SetChildVisible(TrophyItemControl::kOpenMedal, trophy.awarded);
    SetChildVisible(TrophyItemControl::kClosedMedal, !trophy.awarded);
}
