/*
 * A listener appends a copy of each event it receives, and tests filter the list by type
 * afterwards.
 */
#pragma once
// Collects trace events while it lives.
#include <string>
#include <vector>

#include "platform/Trace.h"

class TraceCapture {
public:
    TraceCapture() {
        id_ = Trace::AddListener([this](const TraceEvent& e) { events.push_back(e); });
    }
    ~TraceCapture() { Trace::RemoveListener(id_); }
    // Returns copies in arrival order, empty when no type matches exactly.
    std::vector<TraceEvent> OfType(const std::string& type) const {
        std::vector<TraceEvent> out;
        for (auto& e : events)
            if (e.type == type) out.push_back(e);
        return out;
    }
    std::vector<TraceEvent> events;

private:
    int id_;
};
