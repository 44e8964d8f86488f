/*
 * Holds the current tracking backend, falling back to the desktop one, and converts statuses to
 * and from their text names.
 */
#include "platform/TrackingAuthorization.h"

#include <cstring>

#include "engine/device/DesktopTrackingAuthorization.h"

namespace {
DesktopTrackingAuthorization gDesktop;
TrackingAuthorization* gBackend = nullptr;

// Both conversions read this table, so a status added here works in both directions.
constexpr std::pair<TrackingAuthorization::Status, const char*> kNames[] = {
    {TrackingAuthorization::Status::NotApplicable, "not-applicable"},
    {TrackingAuthorization::Status::NotDetermined, "not-determined"},
    {TrackingAuthorization::Status::Restricted, "restricted"},
    {TrackingAuthorization::Status::Denied, "denied"},
    {TrackingAuthorization::Status::Authorized, "authorized"},
};
}  // namespace

TrackingAuthorization& TrackingAuthorization::Current() {
    return gBackend ? *gBackend : gDesktop;
}

// The backend is not owned; null brings the desktop fallback back.
void TrackingAuthorization::Set(TrackingAuthorization* backend) {
    gBackend = backend;
}

const char* TrackingStatusName(TrackingAuthorization::Status status) {
    for (const auto& [s, name] : kNames)
        if (s == status) return name;
    return "unknown";
}

// Needs an exact, case-sensitive match and a non-null text; on failure out keeps its value.
bool ParseTrackingStatus(const char* text, TrackingAuthorization::Status& out) {
    for (const auto& [s, name] : kNames)
        if (std::strcmp(text, name) == 0) {
            out = s;
            return true;
        }
    return false;
}
