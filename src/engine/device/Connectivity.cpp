/*
 * Answers whether the device is online: the simulated offline flag wins, then the source decides,
 * and without a source the answer is yes.
 */
#include "platform/Connectivity.h"

#include <atomic>

namespace {
std::atomic<bool> gSimulatedOffline{false};
std::atomic<const Connectivity::Source*> gSource{nullptr};
}  // namespace

bool Connectivity::IsOnline() {
    if (gSimulatedOffline.load()) return false;
    const Source* source = gSource.load();
    return !source || source->online();
}

void Connectivity::SimulateOffline(bool offline) {
    gSimulatedOffline = offline;
}

// Only the pointer is kept, so the source must outlive its use here.
void Connectivity::SetSource(const Source* source) {
    gSource = source;
}

const Connectivity::Source* Connectivity::source() {
    return gSource.load();
}
