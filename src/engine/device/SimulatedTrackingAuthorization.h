#pragma once
// platform/TrackingAuthorization.h as an iPhone would behave, for --device-platform ios and
// tests: the status starts where it is set, a request while it is not determined is answered
// with the set answer at the next frame's first step (as the system's prompt reports back on
// the main thread), and the answer becomes the status. Once determined, a request answers the
// status again without asking, as iOS does.
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "platform/TrackingAuthorization.h"

class SimulatedTrackingAuthorization : public TrackingAuthorization, public EngineSubsystem {
public:
    SimulatedTrackingAuthorization(Status start, Status answer);

    Status status() const override { return status_; }
    bool Request(Answer answer) override;

    /// What the player answers in the system's prompt.
    void SetAnswer(Status answer) { answer_ = answer; }
    /// Requests asked so far.
    int requests() const { return requests_; }

    /// Delivers the answers asked for before this frame.
    void PollEvents() override;

private:
    Status status_;
    Status answer_;
    int requests_ = 0;
    std::vector<Answer> waiting_;
};
