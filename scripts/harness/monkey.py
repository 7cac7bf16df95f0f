#!/usr/bin/env python3
"""The rounds of scripts/monkey. Each round adds a stretch of random input to
the script (touches, tilts, application pauses, key presses, scene loads and
one click on a button the last dump showed, by its name) ends it with a dump
and replays the whole script from the start: the game is the same for the
same seed and input, so the buttons the dump shows are the ones shown when
the next stretch begins. After each round it checks that the game ran clean,
that the balance moved only by pay-outs, unlocks and rewards, and that no
kind of object keeps growing beyond what the road laid."""

import argparse
import random
import shutil
import sys
import tempfile
from pathlib import Path

from game import prices, read_dump, run_game, sanitizer_fault, write_script

SCENES = ("Begin", "ChooseMoto", "ChooseCar", "GamePlayOto")
KEYS = ("up", "down", "left", "right", "enter", "space", "escape")
REWARDS = (1000, 1500)  # a rewarded video, the share bonus
# A ride leaves its coins and items behind as the rules say: per name, at
# most this many objects more for each metre ridden, and a few besides.
GROWTH_PER_METRE = 0.15
GROWTH_SLACK = 12
VISIT_SLACK = 1000
# Beyond a ride, effects with a lifetime settle within this (30 s), give or
# take this share.
SETTLE_FRAMES = 1800
SETTLE_SHARE = 0.25


def shown_buttons(dump):
    return sorted({o["name"] for o in dump["objects"]
                   if o["active"] and "Button" in o["components"]
                   and o["components"]["Button"].get("interactable", True)})


def metre(dump):
    for o in dump["objects"]:
        script = o["components"].get("MotobicleScript")
        if o["active"] and o["name"] == "Moto" and script:
            return script["meter"], script["die"]
    return 0, False


class Stretch:
    """Random input for frames [start, end), a touch screen's worth of it."""

    def __init__(self, rng):
        self.rng = rng
        self.down = set()

    def actions(self, start, end, buttons, scenes):
        rng, out = self.rng, []
        if buttons and rng.random() < 0.8:
            out.append({"frame": start, "click": rng.choice(buttons)})
        elif rng.random() < 0.5:
            out.append({"frame": start, "load": rng.choice(scenes)})
        for frame in range(start, end):
            roll = rng.random()
            if roll < 0.08:
                finger = rng.randrange(3)
                pos = [round(rng.random(), 3), round(rng.random(), 3)]
                if finger in self.down:
                    kind = rng.choice(("move", "up", "up", "cancel"))
                    if kind in ("up", "cancel"):
                        self.down.discard(finger)
                else:
                    kind = "down"
                    self.down.add(finger)
                out.append({"frame": frame, "touch": kind, "finger": finger, "pos": pos})
            elif roll < 0.12:
                out.append({"frame": frame, "tilt": round(rng.uniform(-2.0, 2.0), 3)})
            elif roll < 0.13:
                out.append({"frame": frame, "accel": [round(rng.uniform(-3, 3), 3) for _ in range(3)]})
            elif roll < 0.135:
                out.append({"frame": frame, "appPause": True})
                out.append({"frame": min(end - 1, frame + rng.randrange(1, 30)), "appPause": False})
            elif roll < 0.145:
                out.append({"frame": frame, "key": rng.choice(KEYS)})
        return out


class Books:
    """What the monkey expects of the dumps one after another."""

    def __init__(self, price, stretch):
        self.price = price
        self.stretch = stretch
        self.entered = {}  # scene -> the frame after which it was last entered
        self.last = None
        self.ride = {}    # name -> (count, metre) at the first dump of this ride
        self.fewest = {}  # scene -> fewest objects at the first dump of a ride
        self.menus = {}   # scene -> name -> [(frame, count)]

    def unlock_cost(self, before, after):
        roster = self.price["moto"] if after.get("typeGame") in ("MOTO", 1) else self.price["car"]
        cost = 0
        for table, prices in (("dicStateCar", roster), ("dicStateBg", self.price["bg"])):
            was = dict(before.get(table, {}))
            for key, value in dict(after.get(table, {})).items():
                if value == 1 and was.get(key, 0) != 1:
                    cost += prices[int(key.lstrip("carbg"))]
        return cost

    def balance_faults(self, dump):
        faults = []
        if dump["prefs"].get("coinNow") != dump["coin"]:
            faults.append(f"the stored balance {dump['prefs'].get('coinNow')} is not the balance {dump['coin']}")
        if self.last is None:
            return faults
        earned = dump["coin"] - self.last["coin"] + self.unlock_cost(self.last, dump)
        _, died_before = metre(self.last)
        _, died_now = metre(dump)
        ride_ended = (died_now and not died_before) or (
            self.last["scene"] == "GamePlayOto" and dump["gameState"] == "GAMEOVER" and self.last["gameState"] != "GAMEOVER")
        if earned < 0:
            faults.append(f"the balance fell by {-earned} more than the unlocks cost")
        elif earned > 0 and not ride_ended and all(earned % r for r in REWARDS) and earned % 500:
            faults.append(f"the balance rose by {earned} with no ride ended and no reward's amount")
        return faults

    def ride_begun_again(self, dump, may_load):
        """Whether a new ride (with a new road) may have begun since the last
        dump: the dump cannot tell, so any click, key or load in the stretch
        counts, as does a change of scene or a distance gone down."""
        return (self.last is None or dump["scene"] != self.last["scene"] or may_load
                or metre(dump)[0] < metre(self.last)[0])

    def growth_faults(self, dump, may_load):
        faults = []
        scene = dump["scene"]
        ridden, _ = metre(dump)
        counts = {}
        for o in dump["objects"]:
            counts[o["name"]] = counts.get(o["name"], 0) + 1
        if scene == "GamePlayOto":
            # A ride lays a new road at each start: its counts start afresh,
            # the total held to the smallest ride seen, and then grow only
            # with the road ridden.
            if self.ride_begun_again(dump, may_load):
                total, fewest = len(dump["objects"]), self.fewest.get(scene)
                if fewest is not None and total > fewest + VISIT_SLACK + GROWTH_PER_METRE * ridden:
                    faults.append(f"{total} objects in a ride at {ridden} m, against {fewest} in an earlier one")
                self.fewest[scene] = total if fewest is None else min(total, fewest)
                self.ride = {}
            for name, count in counts.items():
                first, at = self.ride.setdefault(name, (count, ridden))
                allowed = first + GROWTH_SLACK + GROWTH_PER_METRE * max(0, ridden - at)
                if count > allowed:
                    faults.append(f"{count} objects named {name!r} in the ride (first {first}, at most "
                                  f"{allowed:.0f} after {ridden - at} m)")
            return faults
        # A menu is built the same at every load, but its effects (thrown
        # coins, fountains) rise for a while to a level they then hold. So
        # only counts taken once a visit has settled are compared: none may
        # stand well above the most a settled count had a window of time before.
        now = dump["frame"]
        if self.last is not None and self.last["scene"] != scene:
            self.entered[scene] = self.last["frame"]  # it came after that dump
        if now - self.entered.setdefault(scene, 0) < SETTLE_FRAMES + self.stretch:
            return faults
        history = self.menus.setdefault(scene, {})
        for name, count in counts.items():
            seen = history.setdefault(name, [])
            before = [c for frame, c in seen if frame <= now - SETTLE_FRAMES]
            if before and count > max(before) * (1 + SETTLE_SHARE) + GROWTH_SLACK:
                faults.append(f"{count} objects named {name!r} in {scene}, against at most {max(before)} "
                              f"{SETTLE_FRAMES} frames and more before: it keeps growing")
            seen.append((now, count))
        return faults

    def check(self, dump, may_load):
        faults = self.balance_faults(dump) + self.growth_faults(dump, may_load)
        self.last = dump
        return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--content", required=True)
    parser.add_argument("--rounds", type=int, default=12)
    parser.add_argument("--stretch", type=int, default=240, help="frames added a round")
    parser.add_argument("--runs", type=int, default=1, help="runs with different seeds")
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    base_seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    price = prices(args.content)

    work = Path(tempfile.mkdtemp(prefix="vt-monkey-"))
    try:
        scenes, said = [], ""
        for scene in SCENES:
            status, output = run_game(args.binary, ["--headless", "--scene", scene, "--frames", 1], timeout=120)
            if status == 0:
                scenes.append(scene)
            else:
                said = output.strip()[-300:]
        if not scenes:
            print("monkey: the game starts in none of " + ", ".join(SCENES) + ": " + said, file=sys.stderr)
            return 2
        clicks = 0
        for run in range(args.runs):
            seed = base_seed + run
            rng = random.Random(seed)
            first = rng.choice(scenes)
            stretch = Stretch(rng)
            books = Books(price, args.stretch)
            actions, buttons = [], []
            for n in range(args.rounds):
                start, end = n * args.stretch, (n + 1) * args.stretch
                added = stretch.actions(start, end, buttons, scenes)
                clicks += sum("click" in a for a in added)
                actions += added
                dump = work / f"round{n}.json"
                actions.append({"frame": end, "dump": str(dump)})
                script = work / "monkey.jsonl"
                write_script(script, actions)
                data = work / "data"
                shutil.rmtree(data, ignore_errors=True)
                status, output = run_game(args.binary, ["--headless", "--data-dir", data, "--seed", seed,
                                                        "--scene", first, "--frames", end + 1, "--script", script])
                fault = sanitizer_fault(output)
                if status != 0 or fault:
                    kept = work.with_name(work.name + "-fault")
                    shutil.copy(script, kept.with_suffix(".jsonl"))
                    print(f"monkey: seed {seed}, round {n + 1}, from {first}: status {status}: "
                          f"{(fault or output.strip()[-600:])}\n  script kept as {kept.with_suffix('.jsonl')}",
                          file=sys.stderr)
                    return 1
                state = read_dump(dump)
                may_load = any(k in a for a in added for k in ("click", "key", "load"))
                faults = books.check(state, may_load)
                if faults:
                    print(f"monkey: seed {seed}, round {n + 1}, frame {end}, scene {state['scene']}: "
                          + "; ".join(faults), file=sys.stderr)
                    return 1
                buttons = shown_buttons(state)
        print(f"monkey: {args.runs} runs of {args.rounds} rounds x {args.stretch} frames (seeds {base_seed}.."
              f"{base_seed + args.runs - 1}), {clicks} button clicks by name; clean, the balance explained, "
              f"no object growing beyond the road")
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
