/*
 * Each frame checks the screen size; a change restarts a countdown, and while it runs OnFrame
 * recalculates, notifies and then forces a canvas update. Recalc stores the ratio and category in
 * public fields and writes the match to the scaler before Notify runs, so listeners that read the
 * switcher back see the new values. Recalc can also be called by name, and then it tells no
 * listeners.
 */
#include "screens/CustomAspectRatioSwitcher.h"

#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Registration.h"
#include "platform/Screen.h"
#include "platform/World.h"
#include "screens/CanvasSearch.h"
#include "screens/ICustomAspectRatioSwitcherListener.h"

namespace {
constexpr OpName kResizeEvent = "OnCustomAspectRatioSwitcherResizeEvent";
}

void CustomAspectRatioSwitcher::Describe(TypeBuilder<CustomAspectRatioSwitcher>& t) {
    t.field("wideAspectRatio", &CustomAspectRatioSwitcher::wideAspectRatio)
        .field("veryWideAspectRatio", &CustomAspectRatioSwitcher::veryWideAspectRatio)
        .field("tallAspectRatio", &CustomAspectRatioSwitcher::tallAspectRatio)
        .field("veryTallAspectRatio", &CustomAspectRatioSwitcher::veryTallAspectRatio)
        .field("veryVeryTallAspectRatio", &CustomAspectRatioSwitcher::veryVeryTallAspectRatio)
        .field("wideScaling", &CustomAspectRatioSwitcher::wideScaling)
        .field("veryWideScaling", &CustomAspectRatioSwitcher::veryWideScaling)
        .field("tallScaling", &CustomAspectRatioSwitcher::tallScaling)
        .field("veryTallScaling", &CustomAspectRatioSwitcher::veryTallScaling)
        .field("veryVeryTallScaling", &CustomAspectRatioSwitcher::veryVeryTallScaling)
        .field("squareishScaling", &CustomAspectRatioSwitcher::squareishScaling)
        .field("myCanvas", &CustomAspectRatioSwitcher::myCanvas)
        .field("listeners", &CustomAspectRatioSwitcher::listeners)
        .call("Recalc", &CustomAspectRatioSwitcher::Recalc);
}

void CustomAspectRatioSwitcher::FindCanvas() {
    if (!myCanvas) myCanvas = FindLayoutCanvas(*this);
}

void CustomAspectRatioSwitcher::OnCreate() {
    lastScreenWidth = lastScreenHeight = 0;
    FindCanvas();
}

void CustomAspectRatioSwitcher::OnFrame() {
    if (Screen::width() == lastScreenWidth && Screen::height() == lastScreenHeight) {
        if (countdownSinceChange <= 0) return;
    } else {
        countdownSinceChange = 5;
    }
    // Goes from 5 to 0 over five frames, the one with the change included; the next unchanged
    // frame returns above.
    --countdownSinceChange;
    Recalc();
    Notify();
    Canvas::ForceUpdateCanvases();
}

void CustomAspectRatioSwitcher::Recalc() {
    // Searches again while the reference is empty, in case no canvas could be found at creation.
    FindCanvas();
    Canvas* canvas = myCanvas.Get();
    if (!canvas) Log::Error("CustomAspectRatioSwitcher cannot find a Canvas to use");
    lastScreenWidth = Screen::width();
    lastScreenHeight = Screen::height();
    // The casts matter: integer division would turn 1080/1920 into 0 instead of 0.5625.
    const float r = static_cast<float>(lastScreenWidth) / static_cast<float>(lastScreenHeight);
    currentAspectRatio = r;

    float match = squareishScaling;
    std::string line;
    // The extreme categories are tested before the milder ones that contain them, and the limits
    // are exclusive. With the default limits 1920x1080 (1.78) is VeryWide, 1.2 is Wide, exactly
    // 1.0 is Squareish, 0.56 is Tall and 0.3 is VeryTall.
    if (r > wideAspectRatio && r > veryWideAspectRatio) {
        currentScalingMode = "VeryWide";
        match = veryWideScaling;
        line = " is using VeryWideScaling";
    } else if (r > wideAspectRatio) {
        currentScalingMode = "Wide";
        match = wideScaling;
        line = " is using WideScaling";
    } else if (r < tallAspectRatio && r < veryVeryTallAspectRatio &&
               veryVeryTallAspectRatio != -1.0f) {
        currentScalingMode = "VeryVeryTall";
        match = veryVeryTallScaling;
        line = " is using VeryVeryTallScaling = " + std::to_string(veryVeryTallScaling);
    } else if (r < tallAspectRatio && r < veryTallAspectRatio) {
        currentScalingMode = "VeryTall";
        match = veryTallScaling;
        line = " is using VeryTallScaling";
    } else if (r < tallAspectRatio) {
        currentScalingMode = "Tall";
        match = tallScaling;
        line = " is using TallScaling";
    } else {
        currentScalingMode = "Squareish";
        match = squareishScaling;
        line = " is using SquareishScaling";
    }
    // Without a canvas or a scaler the category is still recorded and logged; only the match has
    // nowhere to go.
    if (canvas)
        if (auto* scaler = canvas->GetComponent<CanvasScaler>()) scaler->matchWidthOrHeight = match;
    Log::Info("{}{}", name(), line);
}

void CustomAspectRatioSwitcher::Notify() {
    if (listeners.empty()) {
        World::Broadcast(kResizeEvent, MessageArg(gameObject().ref()));
        return;
    }
    for (const ObjectRef& ref : listeners) {
        GameObject* o = ref.Get();
        if (!o) continue;
        ICustomAspectRatioSwitcherListener* direct = nullptr;
        // Takes the first live component that has the interface. A failed cast puts null back into
        // direct, so after the loop it is set only on a match.
        for (const auto& c : o->components())
            if (!c->destroyed())
                if ((direct = dynamic_cast<ICustomAspectRatioSwitcherListener*>(c.get()))) break;
        // The direct call hands over the switcher itself, the message only a reference to its
        // object, from which the receiver has to look the component up.
        if (direct)
            direct->OnCustomAspectRatioSwitcherResizeEvent(this);
        else
            World::SendMessage(*o, kResizeEvent, MessageArg(gameObject().ref()));
    }
}
