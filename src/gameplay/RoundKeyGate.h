#pragma once
// Whether the round may take the keys, controller and remote now: not while it is paused or a
// dialog or a full-screen ad stands in front of it. The keys then do what that screen says.
class RoundKeyGate {
public:
    static bool RoundTakesKeys();
};
