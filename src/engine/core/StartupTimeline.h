#pragma once
// Where the time goes between the program's start and its first frame on screen. Phases are
// marked in the order start-up runs them; work that happens inside another phase (shader builds,
// texture uploads during the first frame) is timed as a span and taken out of the phase around it.
// Once the first frame is reported the timeline stops recording, so later frames cost nothing.
#include <string>
#include <string_view>

namespace StartupTimeline {
/// The time since the previous mark, less the spans inside it, is booked to phase.
void Mark(std::string_view phase);
/// Books the time between construction and destruction to phase (added up over many spans).
class Span {
public:
    explicit Span(std::string_view phase);
    ~Span();
    Span(const Span&) = delete;
    Span& operator=(const Span&) = delete;

private:
    std::string_view phase_;
    double start_;
};
/// Marks the last phase and gives the whole timeline as one line, "a 12 ms, b 3 ms, ...; 99 ms
/// since the program started"; empty once it has been given.
std::string Finish(std::string_view lastPhase);
/// Milliseconds since the program started (its static data was set up).
double SinceStart();
}  // namespace StartupTimeline
