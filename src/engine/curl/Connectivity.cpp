/*
 * Online state is a single atomic flag: online unless SimulateOffline last set it.
 */
#include "platform/Connectivity.h"

#include <atomic>

namespace {
std::atomic<bool> gSimulatedOffline{false};
}

bool Connectivity::IsOnline() {
    return !gSimulatedOffline.load();
}

void Connectivity::SimulateOffline(bool offline) {
    gSimulatedOffline = offline;
}
