#!/usr/bin/env python3
"""Runs the ad-trace checker over small traces: each promise kept passes, each one broken fails.

Usage: test_check_ad_trace.py PATH/TO/check_ad_trace.py
"""
import importlib.util
import json
import os
import sys
import tempfile


def load_checker(path):
    loader = importlib.util.spec_from_file_location("check_ad_trace", path)
    module = importlib.util.module_from_spec(loader)
    loader.loader.exec_module(module)
    return module


def ad(kind, frame, real=200.0, game=300.0):
    return {"event": kind, "format": "interstitial", "ad": 1, "unit": "u", "frame": frame,
            "realTime": real, "gameTime": game}


def run(checker, events):
    with tempfile.NamedTemporaryFile("w", suffix=".jsonl", delete=False) as f:
        for e in events:
            f.write(json.dumps(e) + "\n")
        path = f.name
    try:
        return checker.check(path)["violations"]
    finally:
        os.unlink(path)


def shown_and_closed(before, during=()):
    """A muted interstitial on the scene the events before it leave, closed 300 frames later."""
    return (list(before) + [{"event": "ad game sound", "muted": True, "frame": 10},
                            ad("ad shown", 10)] + list(during) +
            [{"event": "ad game sound", "muted": False, "frame": 310, "masterVolume": 1.0},
             ad("ad closed", 310)])


def main(argv):
    checker = load_checker(argv[1])
    loading = [{"event": "scene loaded", "scene": "LoadingScene", "frame": 1}]
    level = [{"event": "scene loaded", "scene": "level-6", "frame": 1}]
    restart = level + [{"event": "transition", "mid": "ShowInterstitial", "frame": 5,
                        "title": "Preparing to Restart Level", "end": "", "next": "level-6"}]
    rows = [
        ("on the loading scene", shown_and_closed(loading), True),
        ("after a round's result", shown_and_closed(level + [{"event": "round result",
                                                              "frame": 5}]), True),
        ("the pause board's Restart", shown_and_closed(restart), True),
        ("during play", shown_and_closed(level), False),
        ("a throw under the ad", shown_and_closed(restart, [{"event": "ball thrown",
                                                             "frame": 200}]), False),
        ("a can scored under the ad", shown_and_closed(restart, [{"event": "target scored",
                                                                  "frame": 200}]), False),
        ("the next scene under the ad", shown_and_closed(restart, level), False),
        ("in the first 150 s", [dict(e, realTime=100.0) if e.get("event") == "ad shown" else e
                                for e in shown_and_closed(loading)], False),
    ]
    for dialog in ("GDPRDialogController", "RateDialogController",
                   "NoInternetErrorCanvasController", "AppTrackingTransparencyScreen"):
        up = [{"event": "dialog shown", "dialog": dialog, "frame": 3}]
        rows.append((f"over {dialog}", shown_and_closed(loading + up), False))
        gone = up + [{"event": "dialog hidden", "dialog": dialog, "frame": 4}]
        rows.append((f"after {dialog} went", shown_and_closed(loading + gone), True))
    failed = 0
    for name, events, ok in rows:
        violations = run(checker, events)
        if bool(violations) == ok:
            failed += 1
            print(f"FAILED: {name}: expected {'no ' if ok else ''}violation, got {violations}")
    passed = len(rows) - failed
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
