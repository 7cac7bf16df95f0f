"""What the fault harnesses share: running the game, reading its dumps and
the garage's prices from the content."""

import json
import subprocess
import tomllib
from pathlib import Path

# Lines by which the sanitizers say they found a fault.
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")


def run_game(binary, args, timeout=600):
    """Runs the game to its end; returns (status, everything it printed)."""
    done = subprocess.run([str(binary), *map(str, args)], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          timeout=timeout)
    return done.returncode, done.stdout.decode("utf-8", "replace")


def sanitizer_fault(output):
    return next((line for line in output.splitlines() if any(m in line for m in SANITIZER_MARKS)), None)


def write_script(path, actions):
    Path(path).write_text("".join(json.dumps(a) + "\n" for a in actions))


def read_dump(path):
    return json.loads(Path(path).read_text())


def prices(content_dir):
    """Prices by unlock-table key ("car3", "bg2") for both rosters: the
    motorbikes' and the cars' share the keys, so each comes with its own."""
    content = Path(content_dir)
    def load(name):
        return tomllib.loads((content / name).read_text())
    moto = [v["price"] for v in load("vehicles_moto.toml")["vehicle"]]
    car = [v["price"] for v in load("vehicles_car.toml")["vehicle"]]
    bg = [b["price"] for b in load("backgrounds.toml")["background"]]
    return {"moto": moto, "car": car, "bg": bg}


def unlock_entries(binary, path):
    """The pairs of an unlock file in order, as `save show` prints them;
    None when it cannot be read."""
    status, output = run_game(binary, ["save", "show", path], timeout=30)
    if status != 0:
        return None
    return [tuple(line.rsplit("=", 1)) for line in output.splitlines()]
