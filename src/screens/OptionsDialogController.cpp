/*
 * Opens, paints and closes the settings dialog, whose parts are looked up by path below its own
 * object. Show pauses the game, puts the dialog on the modal stack and runs Refresh and LayOut;
 * closing undoes this. A press changes the setting at the service or options class that owns it,
 * then Refresh reads every setting back, so the dialog keeps no copy of its own that could go
 * stale. LayOut fits the panel to the canvas, and OnLateFrame repeats it when the canvas size
 * changes.
 */
#include "screens/OptionsDialogController.h"

#include <algorithm>
#include <string>

#include "audio/MusicManager.h"
#include "audio/SoundFxManager.h"
#include "display/PlayerOptions.h"
#include "display/Util.h"
#include "gameplay/GameEventManager.h"
#include "platform/Canvas.h"
#include "platform/CanvasButton.h"
#include "platform/CanvasImage.h"
#include "platform/CanvasSlider.h"
#include "platform/CanvasText.h"
#include "platform/FocusOwner.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/RectTransform.h"
#include "platform/RenderSettings.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Trace.h"

namespace {
constexpr const char* kDialogName = "OptionsDialog";
// The panel's measures in canvas units: its width, the title above the rows, each row, and the
// room for DONE below them.
constexpr float kPanelWidth = 520;
constexpr float kTop = 92;
constexpr float kRowHeight = 64;
constexpr float kBottom = 112;
// Rows in the order they stack; the full-screen row only where a window can fill the display.
constexpr const char* kRows[] = {"SoundRow",         "MusicRow",      "AimGuideRow",
                                 "ReducedMotionRow", "FullScreenRow", "RenderScaleRow"};

constexpr Color Hex(unsigned rgb) {
    return Color(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                 static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(rgb & 0xFF) / 255.0f);
}
constexpr Color kOn = Hex(0x2FB457);
constexpr Color kOff = Hex(0xA89E92);
constexpr Color kAuto = Hex(0x2F80ED);
constexpr Color kFull = Hex(0x7B5CD6);

// Gives nullptr when the path leads nowhere; the callers then skip that part, so a layout may
// leave out a row.
GameObject* Find(const Component& c, std::string_view path) {
    Transform* t = c.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

/// A switch shows its word on its colour.
void ShowSwitch(const Component& c, std::string_view path, const char* word, const Color& color) {
    GameObject* button = Find(c, path);
    if (!button) return;
    // Colour and word are set independently: a button without an image still gets its word.
    if (auto* image = button->GetComponent<CanvasImage>()) image->tint = color;
    if (Transform* t = button->transform().Find("Text"))
        if (auto* text = t->gameObject().GetComponent<CanvasText>()) text->SetText(word);
}

void ShowOnOff(const Component& c, std::string_view path, bool on) {
    ShowSwitch(c, path, on ? "ON" : "OFF", on ? kOn : kOff);
}

void ShowSlider(const Component& c, std::string_view path, float percent) {
    // The value is set without notifying, so painting a stored volume does not come back through
    // the slider handlers as if the player had moved it.
    if (GameObject* o = Find(c, path))
        if (auto* slider = o->GetComponent<CanvasSlider>()) slider->SetValueWithoutNotify(percent);
}
}  // namespace

void OptionsDialogController::Describe(TypeBuilder<OptionsDialogController>& t) {
    t.call("Show",
           static_cast<void (OptionsDialogController::*)(bool)>(&OptionsDialogController::Show))
        .call("TurnOnSound", &OptionsDialogController::TurnOnSound)
        .call("TurnOnMusic", &OptionsDialogController::TurnOnMusic)
        .call("HandleCanvasButtonClick", &OptionsDialogController::HandleCanvasButtonClick)
        .call("OnSoundVolumeSlider", &OptionsDialogController::OnSoundVolumeSlider)
        .call("OnMusicVolumeSlider", &OptionsDialogController::OnMusicVolumeSlider);
}

void OptionsDialogController::OnCreate() {
    // Both references must be filled before SetShown, which reaches the panel and the backdrop
    // through them alone.
    if (GameObject* p = Find(*this, "Panel")) panel_ = p->ref();
    if (GameObject* b = Find(*this, "Backdrop")) backdrop_ = b->ref();
    SetShown(false);
}

void OptionsDialogController::OnStart() {
    // A Show(true) that came between OnCreate and OnStart has already set shown_, and hiding here
    // would undo it.
    if (!shown_) SetShown(false);
}

void OptionsDialogController::OnDestroy() {
    // Show gave the stack this object and its key handler, so the entry must not outlive them when
    // the dialog is destroyed while open.
    ModalStack::Remove(gameObject());
}

// Switches only the backdrop and the panel; the object that carries this component is left as it
// is.
void OptionsDialogController::SetShown(bool shown) {
    for (const ObjectRef* r : {&backdrop_, &panel_})
        if (GameObject* o = r->Get()) o->SetActive(shown);
}

void OptionsDialogController::Show(bool shouldShow) {
    // A repeated call with the same value ends here, so the pause and unpause triggers and the
    // trace events fire once for each real change.
    if (shouldShow == shown_) return;
    shown_ = shouldShow;
    if (shouldShow) {
        GameEventManager::TriggerGamePause();
        // Painting comes before SetShown, so the panel does not appear with the settings of its
        // last opening.
        Refresh();
        SetShown(true);
        LayOut();
        ModalOptions front;
        // The stack entry takes its draw order from the canvas; without a canvas the default of
        // ModalOptions stays.
        if (const auto* canvas = GetComponent<Canvas>()) front.drawOrder = canvas->sortingOrder;
        ModalStack::Push(gameObject(), this, front);
        if (GameObject* first = Find(*this, "Panel/SoundRow/SoundToggle"))
            FocusOwner::Focus(first->GetComponent<CanvasButton>());
        Trace::Event("dialog shown", {{"dialog", std::string(kDialogName)}});
    } else {
        ModalStack::Remove(gameObject());
        SetShown(false);
        // Despite its name this receives the current time, not a span: the moment of closing
        // counts as the last click.
        GameEventManager::timeSinceLastClick = static_cast<float>(Time::time());
        GameEventManager::TriggerGameUnpause();
        Trace::Event("dialog hidden", {{"dialog", std::string(kDialogName)}});
    }
    // Set last, so code that runs inside the pause or unpause trigger still reads the value from
    // before this change.
    GameEventManager::dialogIsVisible = shouldShow;
}

bool OptionsDialogController::HandleBackKey() {
    Show(false);
    return true;
}

void OptionsDialogController::Refresh() {
    const SoundFxManager* sound = SoundFxManager::GetInstance();
    const MusicManager* music = MusicManager::GetInstance();
    // Where a sound or music service is missing, its switch reads ON.
    ShowOnOff(*this, "Panel/SoundRow/SoundToggle", sound ? sound->IsOn() : true);
    ShowOnOff(*this, "Panel/MusicRow/MusicToggle", music ? music->IsOn() : true);
    // The services read their volumes from the store when made; where one is missing the store
    // still says what the player set.
    ShowSlider(*this, "Panel/SoundRow/SoundVolume",
               100 * (sound ? sound->globalVolume : Store::GetFloat("soundVolume", 1.0f)));
    // Volumes run from 0 to 1 and the sliders in percent: with no service and nothing stored,
    // music shows 50 and sound 100.
    ShowSlider(*this, "Panel/MusicRow/MusicVolume",
               100 * (music ? music->globalVolume : Store::GetFloat("musicVolume", 0.5f)));
    ShowOnOff(*this, "Panel/AimGuideRow/AimGuideToggle", PlayerOptions::AimGuide());
    ShowOnOff(*this, "Panel/ReducedMotionRow/ReducedMotionToggle", PlayerOptions::ReducedMotion());
    ShowOnOff(*this, "Panel/FullScreenRow/FullScreenToggle", Screen::fullScreen());
    bool full = RenderSettings::renderScale() == RenderScaleChoice::Full;
    ShowSwitch(*this, "Panel/RenderScaleRow/RenderScaleToggle", full ? "FULL" : "AUTO",
               full ? kFull : kAuto);
}

void OptionsDialogController::LayOut() {
    // Counts only the rows placed so far, so a row that is missing or does not apply leaves no gap
    // and adds no height.
    int shown = 0;
    for (const char* name : kRows) {
        GameObject* row = Find(*this, std::string("Panel/") + name);
        if (!row) continue;
        // The string_view makes this compare the text; two plain char pointers would compare
        // addresses.
        bool applies = std::string_view(name) != "FullScreenRow" || Screen::canSetFullScreen();
        row->SetActive(applies);
        if (!applies) continue;
        // Lower rows have more negative y: the first sits at -92, the second at -156. With the
        // full-screen row hidden, the render scale row moves up from -412 to -348.
        if (auto* rt = row->GetComponent<RectTransform>())
            rt->anchoredPosition.y = -(kTop + kRowHeight * static_cast<float>(shown));
        ++shown;
    }
    GameObject* panel = panel_.Get();
    auto* canvas = GetComponent<Canvas>();
    auto* rt = panel ? panel->GetComponent<RectTransform>() : nullptr;
    if (!rt || !canvas) return;
    // Six rows give 92 + 384 + 112 = 588 units, five give 524.
    float height = kTop + kRowHeight * static_cast<float>(shown) + kBottom;
    rt->sizeDelta = Vector2(kPanelWidth, height);
    // The panel keeps to the safe area below the top banner's place, and shrinks whole to fit
    // there.
    canvas->UpdateLayout();
    // Screen measures are in pixels and the panel's in canvas units, so lengths are divided by
    // this factor; the fallback of 1 avoids dividing by zero.
    float perUnit = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    Rect safe = Screen::safeArea();
    float banner = Util::BannerReservePixels();
    float top = safe.y + safe.height - banner;  // the banner hangs from the safe area's top
    Vector2 room((safe.width) / perUnit, (top - safe.y) / perUnit);
    // Remembered for OnLateFrame, and read after UpdateLayout so that it is the canvas's present
    // size.
    fittedWidth_ = canvas->size().x;
    fittedHeight_ = canvas->size().y;
    // The tighter side decides, with 6 percent of the room left free, and 1 keeps the panel from
    // growing. For a room of 540 by 500 units and a height of 588, the width allows 0.976 and the
    // height 0.799, so the scale is 0.799.
    float scale = std::min({1.0f, room.x * 0.94f / kPanelWidth, room.y * 0.94f / height});
    panel->transform().SetLocalScale(Vector3(scale, scale, 1));
    // Centred in that room: the anchors are the screen's middle.
    float middleX = (safe.x + safe.width * 0.5f) - static_cast<float>(Screen::width()) * 0.5f;
    // On a screen 2000 pixels high that is all safe area, a banner of 100 leaves top at 1900; the
    // middle is then 950 - 1000 = -50, so the panel sits 50 pixels below the centre.
    float middleY = (safe.y + top) * 0.5f - static_cast<float>(Screen::height()) * 0.5f;
    rt->anchoredPosition = Vector2(middleX, middleY) / perUnit;
    canvas->UpdateLayout();
}

void OptionsDialogController::OnLateFrame() {
    // A hidden dialog needs no fitting, since Show runs LayOut at each opening.
    if (!shown_) return;
    // A window resized while the dialog is up gets the panel fitted again.
    const auto* canvas = GetComponent<Canvas>();
    // An exact comparison is enough, because the fitted values are plain copies of the same canvas
    // size.
    if (canvas && (canvas->size().x != fittedWidth_ || canvas->size().y != fittedHeight_)) LayOut();
}

void OptionsDialogController::TurnOnSound(bool on) {
    if (SoundFxManager* sound = SoundFxManager::GetInstance()) sound->TurnOn(on);
    // Reads the state back from the service instead of trusting the argument, so the switch shows
    // what really holds.
    Refresh();
}

void OptionsDialogController::TurnOnMusic(bool on) {
    if (MusicManager* music = MusicManager::GetInstance()) music->TurnOn(on, true);
    Refresh();
}

void OptionsDialogController::HandleCanvasButtonClick(GameObject* button) {
    if (!button) return;
    const std::string& name = button->name();
    // Closing returns before the click sound and the repaint below.
    if (name == "CloseButton") {
        Show(false);
        return;
    }
    if (name == "SoundToggle") {
        const SoundFxManager* sound = SoundFxManager::GetInstance();
        TurnOnSound(!(sound && sound->IsOn()));
    } else if (name == "MusicToggle") {
        const MusicManager* music = MusicManager::GetInstance();
        TurnOnMusic(!(music && music->IsOn()));
    } else if (name == "AimGuideToggle") {
        PlayerOptions::SetAimGuide(!PlayerOptions::AimGuide());
    } else if (name == "ReducedMotionToggle") {
        PlayerOptions::SetReducedMotion(!PlayerOptions::ReducedMotion());
    } else if (name == "FullScreenToggle") {
        // Turns round the state the display is in now, the same one Refresh shows, and not a
        // remembered choice.
        PlayerOptions::SetFullScreen(!Screen::fullScreen());
    } else if (name == "RenderScaleToggle") {
        bool full = RenderSettings::renderScale() == RenderScaleChoice::Full;
        RenderSettings::SetRenderScale(full ? RenderScaleChoice::Auto : RenderScaleChoice::Full);
    }
    // Asked for after the change, so the service handles the click under the new setting.
    if (SoundFxManager* sound = SoundFxManager::GetInstance()) sound->PlayClickSound();
    // Sound and music have been repainted already; the other switches depend on this call.
    Refresh();
}

void OptionsDialogController::OnSoundVolumeSlider(float percent) {
    // 50 becomes 0.5, while 120 is held to 1 and -5 to 0.
    float v = std::clamp(percent / 100.0f, 0.0f, 1.0f);
    if (SoundFxManager* sound = SoundFxManager::GetInstance()) sound->SetGlobalVolume(v);
    // Stored even when there is no service, which is the case where Refresh falls back to this
    // key.
    Store::SetFloat("soundVolume", v);
}

void OptionsDialogController::OnMusicVolumeSlider(float percent) {
    float v = std::clamp(percent / 100.0f, 0.0f, 1.0f);
    Store::SetFloat("musicVolume", v);
    if (MusicManager* music = MusicManager::GetInstance()) music->SetGlobalVolume(v);
}
