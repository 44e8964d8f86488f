/*
 * Imitates the tracking prompt: Request parks the callback, and PollEvents settles the status and
 * then calls everything parked.
 */
#include "engine/device/SimulatedTrackingAuthorization.h"

#include "platform/Trace.h"

SimulatedTrackingAuthorization::SimulatedTrackingAuthorization(Status start, Status answer)
    : status_(start), answer_(answer) {}

bool SimulatedTrackingAuthorization::Request(Answer answer) {
    ++requests_;
    Trace::Event("tracking request", {{"status", TrackingStatusName(status_)}});
    waiting_.push_back(std::move(answer));
    return true;
}

void SimulatedTrackingAuthorization::PollEvents() {
    if (waiting_.empty()) return;
    // The prompt is asked once; later requests only read the settled status back.
    if (status_ == Status::NotDetermined) status_ = answer_;
    // Moved out first, so a callback that calls Request again joins a fresh list and is answered
    // at the next poll.
    auto answers = std::move(waiting_);
    waiting_.clear();
    for (Answer& a : answers)
        if (a) a(status_);
}
