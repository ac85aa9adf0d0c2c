#!/usr/bin/env python3
"""Start-up benchmark of the host program.

Starts the stand-in game server once on the built default content, then runs the game N times
headless against it, each run a fresh player in its own temporary home. The time of each phase
is when the program's own log line for it arrives on standard error, counted from the process
start; the script prints the median and the spread (lowest to highest) of every phase.

  bench/startup.py [--runs N] [--build DIR]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# Each phase ends with the first log line holding its text, in this order.
PHASES = [
    ("settings", "Game server: "),
    ("audio", "Sound off: no audio device|Audio device ready"),
    ("GL context", "Drawing "),
    ("file cache", "cache path: "),
    ("login", "Logging in without a player id|Logged in with a player id"),
    ("configuration", "Loading began"),
    ("INTERACTIVE", "Start-up complete: INTERACTIVE"),
]


def start_standin(build, home):
    port_file = os.path.join(home, "port")
    server = subprocess.Popen(
        [os.path.join(build, "tools/standin-server/standin-server"), "--port", "0", "--port-file", port_file,
         "--content-dir", os.path.join(build, "content"), "--data-dir", os.path.join(home, "standin")],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(200):
        if os.path.exists(port_file) and open(port_file).read().strip():
            return server, int(open(port_file).read().strip())
        if server.poll() is not None:
            break
        time.sleep(0.05)
    server.kill()
    sys.exit("The stand-in game server did not start.")


def run_once(build, port):
    home = tempfile.mkdtemp(prefix="kestrin-bench-")
    env = dict(os.environ)
    for variable in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"):
        env[variable] = os.path.join(home, variable.lower())
    # The stand-in's salts: it is started with the same settings file.
    os.makedirs(os.path.join(env["XDG_CONFIG_HOME"], "kestrin"))
    shutil.copy(os.path.join(BENCH_HOME, "settings.json"), os.path.join(env["XDG_CONFIG_HOME"], "kestrin"))
    times = {"process start": 0.0}
    start = time.monotonic()
    game = subprocess.Popen(
        [os.path.join(build, "linux/kestrin"), "--headless", "--seconds", "20", "--server",
         f"http://127.0.0.1:{port}/"],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env, text=True)
    try:
        for line in game.stderr:
            now = time.monotonic() - start
            for name, texts in PHASES:
                if name not in times and any(text in line for text in texts.split("|")):
                    times[name] = now
            if "INTERACTIVE" in times:
                break
    finally:
        game.terminate()
        game.wait()
        shutil.rmtree(home, ignore_errors=True)
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=10, help="how many runs of the game (default 10)")
    parser.add_argument("--build", default="build", help="the build folder (default build)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)

    global BENCH_HOME
    BENCH_HOME = tempfile.mkdtemp(prefix="kestrin-bench-standin-")
    salts = {"requestSaltPrefix": "benchprefix000000000000000000000000000001",
             "requestSaltSuffix": "benchsuffix000000000000000000000000000002",
             "aliasSaltPrefix": "BenchAliasPrefixAAAAAAAAAAAAAAAAAAAAAAAA",
             "aliasSaltSuffix": "BenchAliasSuffixBBBBBBBBBBBBBBBBBBBBBBBB"}
    with open(os.path.join(BENCH_HOME, "settings.json"), "w") as out:
        out.write("{" + ", ".join(f'"{k}": "{v}"' for k, v in salts.items()) + "}")
    os.environ["XDG_CONFIG_HOME"] = os.path.join(BENCH_HOME, "config")
    os.makedirs(os.path.join(BENCH_HOME, "config", "kestrin"))
    shutil.copy(os.path.join(BENCH_HOME, "settings.json"), os.path.join(BENCH_HOME, "config", "kestrin"))
    server, port = start_standin(build, BENCH_HOME)
    try:
        runs = [run_once(build, port) for _ in range(args.runs)]
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(BENCH_HOME, ignore_errors=True)

    print(f"{args.runs} runs; seconds since the process started")
    print(f"{'phase':<16}{'median':>8}{'lowest':>8}{'highest':>8}{'runs':>6}")
    for name in ["process start"] + [name for name, _ in PHASES]:
        values = [run[name] for run in runs if name in run]
        if not values:
            print(f"{name:<16}{'-':>8}{'-':>8}{'-':>8}{0:>6}")
            continue
        print(f"{name:<16}{statistics.median(values):>8.3f}{min(values):>8.3f}{max(values):>8.3f}{len(values):>6}")
    return 0 if all("INTERACTIVE" in run for run in runs) else 1


if __name__ == "__main__":
    sys.exit(main())
