#!/usr/bin/env python3
"""Checks a game trace (tincan --trace) against the promises the ad layer makes a player.

A full-screen ad ("ad shown" of an interstitial, rewarded or app-open ad) may appear only:
  - at least 150 s of real time after start-up,
  - at least 210 s of game time after the previous full-screen ad,
  - with no dialog up (between "dialog shown" and "dialog hidden": the consent, rate,
    no-connection and tracking dialogs, the game-services card and the screens' own dialogs),
  - not during play: on the loading scene; in a level once its round has ended ("round result"),
    which covers the end-of-level fade and the wait overlay; or in a level during a transition
    that asks for the interstitial ("transition" with "mid": "ShowInterstitial"), which is how the
    pause board's Restart and the end card's Replay reload a level with an ad before it.
While one is up the game's sound is muted ("ad game sound") and comes back when it closes, and the
game stands still: no throw, no scored target and no scene change between "ad shown" and
"ad closed". It also counts error lines and the ad events. Prints one JSON summary; exit status 1
on any broken promise or error line.

Usage: check_ad_trace.py TRACE.jsonl [--allow-errors]
"""
import json
import sys

FULLSCREEN = {"interstitial", "rewarded", "rewarded interstitial", "app open"}


def check(path):
    counts = {}
    violations = []
    errors = []
    shown = []
    scene = None
    round_over = False
    restart_with_ad = False
    dialogs = set()
    last_fullscreen_game_time = None
    open_ad = None
    muted = False
    master_before = None
    with open(path) as f:
        for n, line in enumerate(f, 1):
            try:
                e = json.loads(line)
            except json.JSONDecodeError:
                violations.append(f"line {n}: not JSON")
                continue
            kind = e.get("event")
            if open_ad is not None and kind in ("ball thrown", "target scored", "scene loaded"):
                violations.append(f"frame {e.get('frame')}: \"{kind}\" under the full-screen ad")
            if kind == "scene loaded":
                scene = e.get("scene")
                round_over = False
                restart_with_ad = False
                # A dialog of the old scene went with it (its "dialog hidden" may be missing in
                # an older trace).
                dialogs.clear()
            elif kind == "transition" and e.get("mid") == "ShowInterstitial":
                restart_with_ad = True
            elif kind == "round result":
                round_over = True
            elif kind == "dialog shown":
                dialogs.add(e.get("dialog"))
            elif kind == "dialog hidden":
                dialogs.discard(e.get("dialog"))
            elif kind == "ad game sound":
                if e.get("muted"):
                    muted = True
                else:
                    muted = False
                    master_before = e.get("masterVolume")
            elif kind == "log" and e.get("level") == "error":
                errors.append(f"frame {e.get('frame')}: {e.get('line')}")
            if not kind or not kind.startswith("ad "):
                continue
            fmt = e.get("format", "")
            key = f"{kind} {fmt}".strip()
            counts[key] = counts.get(key, 0) + 1
            if kind == "ad closed" and fmt in FULLSCREEN:
                open_ad = None
                if muted:
                    violations.append(f"frame {e.get('frame')}: sound still muted after the ad closed")
            if kind != "ad shown" or fmt not in FULLSCREEN:
                continue
            real, game = e.get("realTime", 0.0), e.get("gameTime", 0.0)
            where = f"frame {e.get('frame')} ({scene}, real {real:.1f} s, game {game:.1f} s)"
            gap = None if last_fullscreen_game_time is None else game - last_fullscreen_game_time
            shown.append({"frame": e.get("frame"), "scene": scene, "realTime": round(real, 2),
                          "gameTime": round(game, 2),
                          "gapGameTime": None if gap is None else round(gap, 2)})
            if real < 150:
                violations.append(f"{where}: within the first 150 s")
            if gap is not None and gap < 210:
                violations.append(f"{where}: {gap:.1f} s after the previous full-screen ad")
            if dialogs:
                violations.append(f"{where}: while {sorted(dialogs)} is up")
            in_level = scene is not None and (scene.startswith("level-") or scene == "casualMode")
            if scene != "LoadingScene" and not (in_level and (round_over or restart_with_ad)):
                violations.append(f"{where}: not at a moment that allows one")
            if not muted:
                violations.append(f"{where}: the game's sound is not muted under the ad")
            if open_ad is not None:
                violations.append(f"{where}: another full-screen ad is still up")
            open_ad = e.get("ad")
            last_fullscreen_game_time = game
    return {"counts": counts, "soundLevelAfterLastAd": master_before, "fullscreenShown": shown, "violations": violations,
            "errorLines": len(errors), "firstErrors": errors[:5]}


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    result = check(argv[1])
    print(json.dumps(result, indent=1))
    allow_errors = "--allow-errors" in argv
    return 1 if result["violations"] or (result["errorLines"] and not allow_errors) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
