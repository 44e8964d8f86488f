#pragma once
// The platform's permission to track the player across apps. Only iOS has one; everywhere else
// the status is not applicable, counts as determined, and nothing is ever asked.
#include <functional>

class TrackingAuthorization {
public:
    /// The platform's status numbers (iOS numbers them 0 to 3); NotApplicable has no number.
    enum class Status {
        NotApplicable = -1,
        NotDetermined = 0,
        Restricted = 1,
        Denied = 2,
        Authorized = 3
    };
    using Answer = std::function<void(Status)>;

    virtual ~TrackingAuthorization() = default;
    /// The status now; NotApplicable on a platform without tracking authorisation.
    virtual Status status() const = 0;
    /// Asks the platform. The answer runs on the main thread at a later frame, never inside
    /// Request; a platform without tracking authorisation never answers and returns false.
    virtual bool Request(Answer answer) = 0;

    /// Whether the status is settled: anything but NotDetermined.
    bool determined() const { return status() != Status::NotDetermined; }

    /// The game's backend; the desktop's (not applicable) until one is set.
    static TrackingAuthorization& Current();
    static void Set(TrackingAuthorization* backend);
};

/// "not-determined", "restricted", "denied", "authorized" (and "not-applicable").
const char* TrackingStatusName(TrackingAuthorization::Status status);
/// Reads one of the names above; false when text is none of them.
bool ParseTrackingStatus(const char* text, TrackingAuthorization::Status& out);
