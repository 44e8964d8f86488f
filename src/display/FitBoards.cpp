#include "display/FitBoards.h"

#include <algorithm>
#include <cmath>

#include "display/Util.h"
#include "display/WideLayout.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Registration.h"
#include "platform/SpriteRenderer.h"

// Late, after the boards have taken their arrangement for a new screen shape.
void FitBoards::OnLateFrame() {
    const Rect safe = Screen::safeArea();
    if (Screen::width() == fittedWidth_ && Screen::height() == fittedHeight_ &&
        safe.x == fittedSafe_.x && safe.y == fittedSafe_.y && safe.width == fittedSafe_.width &&
        safe.height == fittedSafe_.height)
        return;
    Fit();
}

void FitBoards::Fit() {
    fittedWidth_ = Screen::width();
    fittedHeight_ = Screen::height();
    fittedSafe_ = Screen::safeArea();
    if (!boardCamera) boardCamera = Camera::FindByName("BoardCamera");
    const Camera* cam = boardCamera.Get();
    if (!cam || !cam->orthographic || !(cam->orthographicSize > 0) || fittedWidth_ <= 0 ||
        fittedHeight_ <= 0)
        return;

    // Half the width and height the boards need about the point they slide to, unscaled.
    float halfW = 0, halfH = 0;
    for (const ObjectRef& ref : boards) {
        GameObject* board = ref.Get();
        if (!board) continue;
        board->transform().SetLocalScale({1, 1, 1});
        // A board hidden since the scene started has not taken its arrangement for this screen
        // yet; it is measured as it will show.
        for (WideLayout* layout : board->GetComponentsInChildren<WideLayout>(true)) layout->Apply();
        const Vector3 origin = board->transform().position();
        // The parts the board's arrangement for this screen leaves out (the upright panel on a
        // wide screen) do not count; every other sprite does, also one not shown yet.
        std::vector<const Transform*> leftOut;
        if (const auto* layout = board->GetComponent<WideLayout>())
            for (const ObjectRef& part : layout->IsWide() ? layout->tallOnly : layout->wideOnly)
                if (const GameObject* o = part.Get()) leftOut.push_back(&o->transform());
        for (const SpriteRenderer* sprite : board->GetComponentsInChildren<SpriteRenderer>(true)) {
            if (std::any_of(leftOut.begin(), leftOut.end(),
                            [&](const Transform* t) { return sprite->transform().IsChildOf(*t); }))
                continue;
            const Bounds b = sprite->bounds();
            const Vector3 lo = b.center - b.extents - origin, hi = b.center + b.extents - origin;
            halfW = std::max({halfW, std::abs(lo.x), std::abs(hi.x)});
            halfH = std::max({halfH, std::abs(lo.y), std::abs(hi.y)});
        }
    }
    if (!(halfW > 0) || !(halfH > 0)) return;

    const float w = static_cast<float>(fittedWidth_), h = static_cast<float>(fittedHeight_);
    const Rect safe = fittedSafe_;
    const float m = margin * std::min(w, h);
    const float banner = keepClearOfBanner ? Util::BannerReservePixels() : 0.0f;
    const float left = safe.x + m, right = safe.x + safe.width - m;
    const float bottom = safe.y + m, top = safe.y + safe.height - banner - m;
    // The boards stay centred on the view, so each side gets the room of its nearer edge.
    const float cx = w / 2, cy = h / 2;
    const float roomX = std::min(cx - left, right - cx);
    const float roomY = std::min({cy - bottom, top - cy, heightFill * (top - bottom) / 2});
    if (!(roomX > 0) || !(roomY > 0)) return;
    const float pixelsPerUnit = h / (2 * cam->orthographicSize);
    scale_ = std::min(roomX / halfW, roomY / halfH) / pixelsPerUnit;
    for (const ObjectRef& ref : boards)
        if (GameObject* board = ref.Get()) board->transform().SetLocalScale({scale_, scale_, 1});
}

void FitBoards::Describe(TypeBuilder<FitBoards>& t) {
    t.field("boardCamera", &FitBoards::boardCamera)
        .field("boards", &FitBoards::boards)
        .field("margin", &FitBoards::margin)
        .field("heightFill", &FitBoards::heightFill)
        .field("keepClearOfBanner", &FitBoards::keepClearOfBanner)
        .call("Fit", &FitBoards::Fit);
}
