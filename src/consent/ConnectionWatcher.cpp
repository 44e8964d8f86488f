#include "consent/ConnectionWatcher.h"

#include "consent/NoInternetErrorCanvasController.h"
#include "platform/Connectivity.h"
#include "platform/Log.h"

void ConnectionWatcher::OnStart() {
    // The screen itself tells a player who arrives offline; this watches what changes later.
    wasOnline_ = Connectivity::IsOnline();
}

void ConnectionWatcher::OnFrame() {
    const bool online = Connectivity::IsOnline();
    if (online == wasOnline_) return;
    wasOnline_ = online;
    Log::Info("ConnectionWatcher: the device is {}", online ? "back online" : "offline");
    NoInternetErrorCanvasController::NoteConnection(online);
    if (!online) NoInternetErrorCanvasController::CreateInstanceIfOffline();
}

void ConnectionWatcher::Describe(TypeBuilder<ConnectionWatcher>&) {}
