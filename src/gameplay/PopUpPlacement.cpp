/*
 * Keeps pop-ups on the screen and below the score card, whose lower edge is worked out first and
 * then used as the upper limit for the clamp.
 */
#include "gameplay/PopUpPlacement.h"

#include <algorithm>

#include "gameplay/ScoreDisplayer.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Screen.h"
#include "platform/World.h"

float PopUpPlacement::CardBottomOnScreen() {
    float top = static_cast<float>(Screen::height());
    ScoreDisplayer* card = World::FindObjectOfType<ScoreDisplayer>();
    Camera* gui = Camera::FindByName("GUICamera");
    if (!card || !gui) return top;
    auto* box = card->GetComponent<BoxCollider2D>();
    float half = box ? box->size.y * 0.5f * card->transform().lossyScale().y : 0;
    // Measured from the card's resting place, so the result is the same while the card is still
    // sliding in.
    Vector3 bottom = card->showAtPosition - Vector3(0, half, 0);
    return std::min(top, gui->WorldToScreenPoint(bottom).y);
}

Vector3 PopUpPlacement::ClampUnderCard(Vector3 screen, Vector2 half, float rowsBelow) {
    float sw = static_cast<float>(Screen::width());
    // A box wider than the screen is centred, which also keeps the clamp's bounds in order.
    screen.x = std::clamp(screen.x, std::min(half.x, sw / 2), std::max(sw - half.x, sw / 2));
    // With half.y 50, row 0 centres at most 65 pixels below the card and row 1 at most 185.
    float highest = CardBottomOnScreen() - half.y * (1.3f + 2.4f * rowsBelow);
    screen.y = std::clamp(screen.y, half.y, std::max(highest, half.y));
    return screen;
}
