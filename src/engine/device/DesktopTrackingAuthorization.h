#pragma once
// platform/TrackingAuthorization.h for the desktop (and any platform without App Tracking
// Transparency): the status is not applicable and a request is refused without an answer.
#include "platform/TrackingAuthorization.h"

class DesktopTrackingAuthorization : public TrackingAuthorization {
public:
    Status status() const override { return Status::NotApplicable; }
    bool Request(Answer) override { return false; }
};
