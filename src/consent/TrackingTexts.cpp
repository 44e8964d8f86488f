/*
 * Reads the four texts into a local copy and moves it to out only on success, so a document
 * missing one leaves out unchanged.
 */
#include "consent/TrackingTexts.h"

#include "consent/RemoteTexts.h"

bool ReadTrackingTexts(std::string_view body, TrackingTexts& out, std::string& why) {
    TrackingTexts read;
    const RemoteText required[] = {
        {"titleText", &read.titleText},
        {"messageText", &read.messageText},
        {"nextButtonText", &read.nextButtonText},
        {"secondaryText", &read.secondaryText},
    };
    if (!ReadRemoteTexts(body, required, why)) return false;
    out = std::move(read);
    return true;
}
