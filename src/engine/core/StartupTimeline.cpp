/*
 * Splits start-up time into named phases, measured in milliseconds from gStart. Mark closes a
 * phase at the current time, and a Span books its own time and has it deducted from the next mark.
 * Both add to one shared State until Finish formats the totals and stops recording.
 */
#include "engine/core/StartupTimeline.h"

#include <fmt/core.h>

#include <chrono>
#include <utility>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
// Set while static data is initialised, before main runs.
const Clock::time_point gStart = Clock::now();

struct State {
    std::vector<std::pair<std::string, double>> phases;
    double lastMark = 0;
    double spansSinceMark = 0;
    int openSpans = 0;
    bool finished = false;

    void Book(std::string_view phase, double ms) {
        for (auto& [name, total] : phases)
            if (name == phase) {
                total += ms;
                return;
            }
        phases.emplace_back(std::string(phase), ms);
    }
};

State& TheState() {
    static State s;
    return s;
}
}  // namespace

namespace StartupTimeline {
double SinceStart() {
    return std::chrono::duration<double, std::milli>(Clock::now() - gStart).count();
}

void Mark(std::string_view phase) {
    State& s = TheState();
    if (s.finished) return;
    double now = SinceStart();
    // With the last mark at 100, now at 180 and 30 ms of spans between, the phase gets 50 and the
    // spans keep their 30.
    s.Book(phase, now - s.lastMark - s.spansSinceMark);
    s.lastMark = now;
    s.spansSinceMark = 0;
}

Span::Span(std::string_view phase) : phase_(phase), start_(SinceStart()) {
    ++TheState().openSpans;
}

Span::~Span() {
    State& s = TheState();
    // Lowered even after Finish, to balance the constructor's increment.
    --s.openSpans;
    if (s.finished) return;
    // A span inside another span is already counted by the outer one.
    if (s.openSpans > 0) return;
    double ms = SinceStart() - start_;
    s.Book(phase_, ms);
    s.spansSinceMark += ms;
}

std::string Finish(std::string_view lastPhase) {
    State& s = TheState();
    if (s.finished) return {};
    // Must come before finished is set, or Mark would return without booking the last phase.
    Mark(lastPhase);
    s.finished = true;
    std::string line;
    for (auto& [name, ms] : s.phases)
        line += fmt::format("{}{} {:.0f} ms", line.empty() ? "" : ", ", name, ms);
    return line + fmt::format("; {:.0f} ms since the program started", s.lastMark);
}
}  // namespace StartupTimeline
