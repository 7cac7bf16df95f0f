#!/usr/bin/env python3
"""The rounds of scripts/kill-harness: each starts the game on a fresh data
folder with a script that unlocks vehicles and backgrounds in the garage and
then switches the ride's camera view every frame (each a save), SIGKILLs it
at a random moment, and checks what it left."""

import argparse
import json
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from game import prices, read_dump, run_game, unlock_entries, write_script

START_COINS = 2_000_000_000  # every unlock is affordable
CARS = 6                     # vehicles 1..CARS are unlocked in order
BACKGROUNDS = 3              # and backgrounds 1..BACKGROUNDS
CAMERA_CLICKS = 20


def plan(camera):
    """The script and the frames it needs. The garage's buttons are named
    after their operations; the ride's camera switch, whatever its name, is
    found in a dump (None: no camera clicks)."""
    actions, f = [], 10
    for _ in range(CARS):
        actions += [{"frame": f, "click": "showNextCar"}, {"frame": f + 2, "click": "btUnlock"}]
        f += 4
    actions.append({"frame": f, "click": "btPlay"})  # on to the backgrounds
    f += 2
    for _ in range(BACKGROUNDS):
        actions += [{"frame": f, "click": "NextBg"}, {"frame": f + 2, "click": "btUnlockBg"}]
        f += 4
    actions.append({"frame": f, "click": "btPlayBg"})  # the ride
    f += 10
    if camera:
        for i in range(CAMERA_CLICKS):
            actions.append({"frame": f + i, "click": camera})
        f += CAMERA_CLICKS
    return actions, f + 1


def camera_button(binary, work):
    """The ride's shown button that switches the camera view, by its name."""
    dump = work / "ride.json"
    status, _ = run_game(binary, ["--headless", "--data-dir", work / "look", "--scene", "GamePlayOto", "--frames", 30,
                                  "--dump", dump], timeout=60)
    if status != 0:
        return None
    names = [o["name"] for o in read_dump(dump)["objects"]
             if o["active"] and "Button" in o["components"] and "camera" in o["name"].lower()]
    return names[0] if names else None


def table(prefix, count, unlocked):
    return [(f"{prefix}{i}", "1" if i <= unlocked else "0") for i in range(count)]


class Checker:
    def __init__(self, binary, price):
        self.binary = binary
        self.price = price

    def unlocked(self, path, prefix, count, most):
        """How many of the table's entries after the first a whole version of
        the file holds unlocked (0 when it is absent), or raises."""
        if not path.exists():
            return 0
        entries = unlock_entries(self.binary, path)
        if entries is None:
            raise AssertionError(f"{path.name} is not a readable unlock file")
        for k in range(most + 1):
            if entries == table(prefix, count, k):
                return k
        raise AssertionError(f"{path.name} is no version the game wrote: {entries}")

    def check(self, data):
        cars = self.unlocked(data / "savedGames.gd", "car", 25, CARS)
        bgs = self.unlocked(data / "savedGamesBg.gd", "bg", 10, BACKGROUNDS)
        prefs = json.loads((data / "prefs.json").read_text())  # whole, or this raises
        if not all(isinstance(v, int) for v in prefs.values()):
            raise AssertionError(f"prefs.json holds a value that is not a whole number: {prefs}")
        # The unlock file is written at the unlock, the balance at the end of
        # its frame: the balance may lag one unlock behind.
        def balance(k, j):
            return START_COINS - sum(self.price["moto"][1:k + 1]) - sum(self.price["bg"][1:j + 1])
        allowed = {balance(k, j) for k in (cars - 1, cars) if k >= 0 for j in (bgs - 1, bgs) if j >= 0}
        if prefs.get("coinNow") not in allowed:
            raise AssertionError(f"coinNow {prefs.get('coinNow')} fits no unlocks written ({cars} vehicles, "
                                 f"{bgs} backgrounds)")
        return cars, bgs

    def next_start(self, data):
        status, output = run_game(self.binary, ["--headless", "--data-dir", data, "--scene", "ChooseMoto",
                                                "--frames", "3"], timeout=60)
        if status != 0 or "cannot read" in output:
            raise AssertionError(f"the next start failed ({status}): {output.strip()[-400:]}")
        left = [p.name for p in data.iterdir() if ".corrupt" in p.name or ".tmp" in p.name]
        if left:
            raise AssertionError(f"the next start left {left}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--rounds", type=int, default=1000)
    parser.add_argument("--content", required=True)
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    checker = Checker(args.binary, prices(args.content))

    work = Path(tempfile.mkdtemp(prefix="vt-kill-"))
    try:
        camera = camera_button(args.binary, work)
        actions, frames = plan(camera)
        script = work / "saves.jsonl"
        write_script(script, actions)
        data = work / "data"

        def fresh():
            shutil.rmtree(data, ignore_errors=True)
            data.mkdir()
            (data / "prefs.json").write_text(json.dumps({"coinNow": START_COINS, "Key_Sound": 1}))

        command = [args.binary, "--headless", "--data-dir", data, "--scene", "ChooseMoto", "--frames", frames,
                   "--script", script]
        # A whole run first: the script holds, and it shows how long a run lasts.
        fresh()
        began = time.monotonic()
        status, output = run_game(args.binary, command[1:])
        whole = time.monotonic() - began
        if status != 0:
            print(f"kill-harness: the saving script does not run ({status}): {output.strip()[-400:]}", file=sys.stderr)
            return 2
        if checker.check(data) != (CARS, BACKGROUNDS):
            print("kill-harness: a whole run did not save every unlock", file=sys.stderr)
            return 2

        seen = {}
        for n in range(args.rounds):
            fresh()
            game = subprocess.Popen([str(c) for c in command], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0.0, whole))
            game.send_signal(signal.SIGKILL)
            game.wait()
            try:
                state = checker.check(data)
                checker.next_start(data)
            except (AssertionError, ValueError) as fault:
                kept = Path(tempfile.mkdtemp(prefix="vt-kill-fault-"))
                shutil.copytree(data, kept / "data")
                print(f"kill-harness: round {n + 1} (seed {seed}): {fault}; the folder is kept in {kept}",
                      file=sys.stderr)
                return 1
            seen[state] = seen.get(state, 0) + 1
        print(f"kill-harness: {args.rounds} rounds (seed {seed}), a run {whole:.2f} s, camera switch "
              f"{camera or '(none shown)'}; every file whole and every "
              f"next start clean; {len(seen)} different states seen (vehicles, backgrounds unlocked): "
              + ", ".join(f"{k}x{v}" for k, v in sorted(seen.items())))
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
