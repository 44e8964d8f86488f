/*
 * Lays the pyramids out in a near-square grid, filling each from the bottom row up, so the cans
 * and balls come in a fixed order.
 */
#include "CanScene.h"

#include <algorithm>
#include <cmath>

CanScene::CanScene(int count) {
    // Rounds up, with at least one pyramid: 25 cans give 34 / 10 = 3 pyramids, so 30 cans in 2
    // columns.
    int pyramids = std::max(1, (count + 9) / 10);
    int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(pyramids))));
    for (int p = 0; p < pyramids; ++p) {
        Vector3 base(static_cast<float>(p % columns) * 0.8f, 0,
                     static_cast<float>(p / columns) * 2.0f);
        for (int row = 0; row < 4; ++row)
            for (int i = 0; i < 4 - row; ++i) {
                float x = (static_cast<float>(i) - (3 - row) * 0.5f) * (2 * kCanRadius + 0.002f);
                float y = kCanHeight * 0.5f + static_cast<float>(row) * (kCanHeight + 0.001f);
                cans.push_back(base + Vector3(x, y, 0));
            }
        balls.push_back(base + Vector3(0, 0.15f, -1.0f));
    }
    floorHalfWidth = static_cast<float>(std::max(columns, 2)) * 2.0f + 2.0f;
}
