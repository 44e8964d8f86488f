/*
 * Keeps reset callbacks in a function-local list, so static initialisers can register early, and
 * runs them in registration order.
 */
#include "platform/StaticReset.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void StaticReset::Register(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}
void StaticReset::ResetAll() {
    for (auto& r : Resets()) r();
}
