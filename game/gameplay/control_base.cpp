/*
 * Implements what every control shares. Construction joins the dispatcher for LevelStarted. Load
 * finds the layout document through the configuration and passes its root element to LoadNode,
 * which reads the transform and background, then the subclass's LoadOwn, then places the control
 * once. Activate and Deactivate pair the background's resource restore and release. Text messages
 * are split into tokens and routed by control name.
 */
#include "game/gameplay/control_base.h"

#include <algorithm>
#include <utility>

#include "engine/core/conversions.h"
#include "engine/core/property_map.h"
#include "engine/gui/gui_layout.h"
#include "engine/gui/gui_object.h"
#include "engine/resources/load_error.h"
#include "engine/resources/resource_loaders.h"
#include "engine/sound/sound_groups.h"
#include "engine/windows/window_manager.h"
#include "game/data/game_events.h"
#include "game/gameplay/message_tokens.h"

gcControl_Base::gcControl_Base(std::string name, std::string configKey, const gcControlServices& services)
    : name(std::move(name)), configKey(std::move(configKey)), services(services) {
    // Both the LevelStarted subscription and the listener registration need a dispatcher; the
    // destructor's RemoveListener makes the same null test.
    if (services.dispatcher != nullptr) {
        Subscribe<&gcControl_Base::OnLevelStartedEvent>(gcEvent::LevelStarted, this);
        services.dispatcher->AddListener(this);
    }
}

gcControl_Base::~gcControl_Base() {
    if (services.dispatcher != nullptr) services.dispatcher->RemoveListener(this);
    if (background) background->ReleaseResources();
}

bool gcControl_Base::Load() {
    std::string key;
    if (services.configuration != nullptr) {
        if (const JSProperty* entry = services.configuration->Find(configKey)) key = entry->text;
    }
    // No configuration, no entry or empty text all leave the key empty, which skips the cache and
    // counts as a missing layout.
    const pugi::xml_document* document = key.empty() ? nullptr : QRV::AcquireXmlResource(key);
    if (document == nullptr) ShowLoadErrorAndExit("gameplay." + configKey, key);
    // The load error ends the program, so document is not null here.
    const bool loaded = LoadNode(document->document_element());
    QRV::ReleaseXml(document);
    return loaded;
}

bool gcControl_Base::LoadNode(const pugi::xml_node& node) {
    if (const pugi::xml_node place = node.child("TRANSFORM")) {
        QRV::JS_TRANSFORM3_AUTO read;
        ReadAutoTransform(read, place);
        transform.pivotX = read.pivotX;
        transform.pivotY = read.pivotY;
        transform.pivotZ = read.pivotZ;
        transform.rotationX = read.rotationX;
        transform.rotationY = read.rotationY;
        transform.rotationZ = read.rotationZ;
        transform.positionX = read.positionX;
        transform.positionY = read.positionY;
        transform.positionZ = read.positionZ;
        // A fraction is kept only when its attribute exists, so hasAutoX and hasAutoY, not a zero
        // fraction, mark an axis as placed.
        hasAutoX = static_cast<bool>(place.attribute("auto_x"));
        hasAutoY = static_cast<bool>(place.attribute("auto_y"));
        autoX = hasAutoX ? read.fractionX : 0.0f;
        autoY = hasAutoY ? read.fractionY : 0.0f;
    }
    transform.scaleX = transform.scaleY = transform.scaleZ = 1.0f;
    if (const pugi::xml_node back = node.child("background")) {
        background = std::make_unique<QRV::G_SPRITE>(back);
        background->transform->parent = &transform;
    }
    // Placement runs after LoadOwn, even when LoadOwn fails, so children parented to transform
    // during LoadOwn follow the placed position.
    const bool loaded = LoadOwn(node);
    UpdatePlacement();
    return loaded;
}

void gcControl_Base::Render() {
    if (background) background->Draw();
}

void gcControl_Base::UpdatePlacement() {
    // Example: auto_x 0.5 gives positionX 1024 * 0.5 = 512; an axis without its attribute keeps
    // its TRANSFORM position.
    if (hasAutoX) transform.positionX = kLogicalWidth * autoX;
    if (hasAutoY) transform.positionY = kLogicalHeight * autoY;
}

void gcControl_Base::Activate() {
    if (active) return;
    if (background) background->RestoreResources();
    active = true;
}

void gcControl_Base::Deactivate() {
    if (background) background->ReleaseResources();
    active = false;
}

void gcControl_Base::OnMessageTokens(const std::vector<std::string>& tokens) {
    // Example: "hint::visible::false" changes only the control named "hint"; "hint::visible" has
    // too few tokens and is ignored.
    if (tokens.size() < 3 || tokens[0] != name) return;
    if (tokens[1] == "is_block") {
        SetBlocked(QRV::StringToBool(tokens[2]));
    } else if (tokens[1] == "visible") {
        visible = QRV::StringToBool(tokens[2]);
    }
}

void gcControl_Base::OnMessage(const std::string& message) { OnMessageTokens(gcSplitMessage(message)); }

void gcControl_Base::SetCovered(bool covered) {
    QRV::JC_GUI_OBJECT* tree = PointerTree();
    if (tree != nullptr && tree->IsCovered() != covered) tree->SetCovered(covered);
}

void gcControl_Base::AddDelegate(gcControl_Delegate* delegate) {
    if (delegate == nullptr) return;
    if (std::find(delegates.begin(), delegates.end(), delegate) == delegates.end()) delegates.push_back(delegate);
}

void gcControl_Base::NotifyDelegates(int32_t controlId) {
    // A delegate may be added while the list is walked; walk by index.
    for (size_t i = 0; i < delegates.size(); ++i) delegates[i]->OnControl(controlId);
}

JCWindow* gcControl_Base::ShowWindow(const std::string& windowName) const {
    // The name is looked up first, so an unknown window yields null; false asks for a display that
    // is not instant.
    if (services.windows == nullptr || services.windows->FindWindow(windowName) == nullptr) return nullptr;
    return services.windows->ShowWindow(windowName, false);
}

void gcControl_Base::PlaySound(const std::string& soundName) const {
    if (services.sounds != nullptr) services.sounds->PlaySound(soundName);
}

void gcControl_Base::OnLevelStartedEvent() {
    // The hook runs before the unblock, so a control that blocks itself inside OnLevelStarted is
    // still unblocked when the level starts.
    OnLevelStarted();
    SetBlocked(false);
}
