/*
 * Writes each call's name into the trace as an "ad call" event.
 */
#include "consent/ConsentCallRecord.h"

#include <string>

#include "platform/Trace.h"

void RecordConsentCall(const char* op) {
    Trace::Event("ad call", {{"op", std::string(op)}});
}
