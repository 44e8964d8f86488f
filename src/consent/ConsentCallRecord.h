#pragma once
// Until the consent layer is built, its entry points write each call into the trace as
// {"event":"ad call","op":...}, so screens can be tested against them.
void RecordConsentCall(const char* op);
