#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the desk's benchmark: the app against an empty Material window (the reference).

Runs alternate (reference, app, reference, app ...) after one warm-up pair, each in a fresh
process with empty cache and runtime folders, under the offscreen platform and, when Xvfb is
there, on a real X server. Prints one table and writes the same figures to a CSV file.
"""
import argparse
import csv
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

FRAME_MS = 1000 / 60


def percentile(values, p):
    if not values:
        return float("nan")
    ordered = sorted(values)
    rank = (len(ordered) - 1) * p / 100
    low = int(rank)
    high = min(low + 1, len(ordered) - 1)
    return ordered[low] + (ordered[high] - ordered[low]) * (rank - low)


def run_probe(command, env, timeout):
    """Runs one probe in fresh cache and runtime folders; returns (results, samples, infos)."""
    with tempfile.TemporaryDirectory(prefix="harrowlane-bench-") as home:
        run_env = dict(env)
        for name in ("XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME"):
            path = os.path.join(home, name.lower())
            os.makedirs(path, mode=0o700)
            run_env[name] = path
        proc = subprocess.run(command, env=run_env, capture_output=True, text=True, timeout=timeout)
    results, samples, infos = {}, {}, {}
    for line in proc.stdout.splitlines():
        parts = line.split(" ", 2)
        if len(parts) < 3:
            continue
        kind, key, value = parts
        if kind == "result":
            results[key] = float(value)
        elif kind == "sample":
            samples.setdefault(key, []).append(float(value))
        elif kind == "info":
            infos[key] = value
    if proc.returncode != 0 or "error" in infos:
        sys.stderr.write(f"bench: {' '.join(command)} failed ({proc.returncode}): {infos.get('error', '')}\n")
        sys.stderr.write(proc.stderr[-2000:])
        raise SystemExit(1)
    return results, samples, infos, proc.stderr


def start_xvfb():
    if not shutil.which("Xvfb"):
        return None, None
    for display in range(140, 200):
        if os.path.exists(f"/tmp/.X11-unix/X{display}") or os.path.exists(f"/tmp/.X{display}-lock"):
            continue
        proc = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(50):
            if os.path.exists(f"/tmp/.X11-unix/X{display}"):
                return proc, f":{display}"
            if proc.poll() is not None:
                break
            time.sleep(0.1)
        proc.kill()
    return None, None


class Collector:
    """Figures per platform and subject: lists of per-run results and pooled samples."""

    def __init__(self):
        self.runs = {}
        self.samples = {}

    def add(self, platform, subject, results, samples):
        for key, value in results.items():
            self.runs.setdefault((platform, subject, key), []).append(value)
        for key, values in samples.items():
            self.samples.setdefault((platform, subject, key), []).extend(values)

    def runs_of(self, platform, subject, key):
        return self.runs.get((platform, subject, key), [])

    def samples_of(self, platform, subject, key):
        return self.samples.get((platform, subject, key), [])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"),
                        help="the build folder holding bench/bench-app and bench/bench-reference")
    parser.add_argument("--runs", type=int, default=10, help="measured runs of each, after one warm-up")
    parser.add_argument("--taps", type=int, default=30, help="card taps per run")
    parser.add_argument("--delay", type=int, default=5000,
                        help="the splash delay in the app's runs, in ms (the shipped one by default; "
                             "below 4600 the splash's CPU is not measured)")
    parser.add_argument("--callgrind", action="store_true", help="also count instructions to the first frame")
    parser.add_argument("--no-soak", action="store_true", help="skip the soak run")
    parser.add_argument("--no-xvfb", action="store_true", help="skip the runs on a real X server")
    parser.add_argument("--csv", default=None, help="where the CSV goes (default: BUILD/bench-results.csv)")
    args = parser.parse_args()

    build = os.path.abspath(args.build)
    app = os.path.join(build, "bench", "bench-app")
    reference = os.path.join(build, "bench", "bench-reference")
    for path in (app, reference):
        if not os.access(path, os.X_OK):
            raise SystemExit(f"bench: {path} is missing; build the project first")
    csv_path = args.csv or os.path.join(build, "bench-results.csv")

    base_env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "QSG_", "QML_"))}
    base_env.update({"LANG": "C.UTF-8", "TZ": "UTC"})
    # Each platform runs the reference and the desk in one or more ways, alternating: as (subject,
    # environment added for it). On an X server without a GPU the desk picks the software scene
    # graph itself; "app-opengl" is the desk made to draw with OpenGL, as where there is a GPU.
    platforms = [("offscreen", dict(base_env, QT_QPA_PLATFORM="offscreen"), [("app", {})])]
    xvfb = None
    if not args.no_xvfb:
        xvfb, display = start_xvfb()
        if xvfb:
            platforms.append(("xcb", dict(base_env, QT_QPA_PLATFORM="xcb", DISPLAY=display),
                              [("app-opengl", {"QSG_RHI_BACKEND": "opengl"}), ("app", {})]))
        else:
            print("bench: no Xvfb, so no runs on a real X server", file=sys.stderr)

    data = Collector()
    backends = {}
    qt_version = ""
    try:
        for platform, env, ways in platforms:
            app_cmd = [app, "--delay", str(args.delay), "--taps", str(args.taps)]
            ref_cmd = [reference, "--taps", str(args.taps)]
            subjects = [("reference", ref_cmd, {})] + [(way, app_cmd, extra) for way, extra in ways]
            for run in range(args.runs + 1):
                for subject, command, extra in subjects:
                    results, samples, infos, _ = run_probe(command, dict(env, **extra), timeout=180)
                    if run > 0:
                        data.add(platform, subject, results, samples)
                    backends[(platform, subject)] = infos.get("scene_graph", backends.get((platform, subject), ""))
                    qt_version = infos.get("qt_version", qt_version)
                print(f"bench: {platform} run {run}/{args.runs} done", file=sys.stderr)

        if not args.no_soak:
            results, _, _, _ = run_probe([app, "--delay", str(args.delay), "--scenario", "soak"],
                                         platforms[0][1], timeout=900)
            data.add("offscreen", "app", results, {})
            print("bench: soak done", file=sys.stderr)

        if args.callgrind and shutil.which("valgrind"):
            for subject, command in (("reference", [reference]), ("app", [app])):
                for _ in range(2):
                    _, _, _, stderr = run_probe(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"]
                                                + command + ["--exit-at-first-frame"],
                                                platforms[0][1], timeout=900)
                    match = re.search(r"Collected : (\d+)", stderr)
                    if match:
                        data.add("offscreen", subject, {"instructions": float(match.group(1))}, {})
            print("bench: instruction counts done", file=sys.stderr)
    finally:
        if xvfb:
            xvfb.kill()
            xvfb.wait()

    rows = []

    def row(platform, metric, unit, ref_value, app_value, target, met, ratio=True):
        value_ratio = app_value / ref_value if ratio and ref_value else float("nan")
        rows.append({"platform": platform, "metric": metric, "unit": unit,
                     "reference": ref_value, "app": app_value, "ratio": value_ratio,
                     "target": target, "met": met})

    nan = float("nan")
    # What each row compares, and against which targets: where there is a GPU (offscreen stands
    # in for it, drawn in software as the reference is) the desk must cost no more than the
    # reference; where there is none, the desk as it chooses to draw must cost far less than the
    # reference drawn as such a machine draws it, with OpenGL on the software rasteriser.
    comparisons = [("offscreen", "app", "gpu"), ("xcb", "app-opengl", "gpu"), ("xcb", "app", "no gpu")]
    for platform, subject, kind in comparisons:
        if not data.runs_of(platform, subject, "first_frame_ms"):
            continue
        backend = backends.get((platform, subject), "?")
        label = f"{platform} ({backend})" if kind == "gpu" else f"{platform} (desk's choice: {backend})"
        ref_first = data.runs_of(platform, "reference", "first_frame_ms")
        app_first = data.runs_of(platform, subject, "first_frame_ms")
        r, a = statistics.median(ref_first), statistics.median(app_first)
        limit = 1.0 if kind == "gpu" else 0.5
        row(label, "first frame, median", "ms", r, a, f"<= {limit:.2f}", "yes" if a / r <= limit else "no")
        row(label, "first frame, p95", "ms", percentile(ref_first, 95), percentile(app_first, 95), "", "")

        splash = data.runs_of(platform, subject, "splash_cpu_percent")
        if splash:
            s_med = statistics.median(splash)
            ref_splash = statistics.median(data.runs_of(platform, "reference", "splash_cpu_percent"))
            row(label, "CPU during the splash, 1.5 s to 4.5 s (reference idling), median", "% of a core",
                ref_splash, s_med, "<= 10 %" if kind == "no gpu" else "",
                ("yes" if s_med <= 10 else "no") if kind == "no gpu" else "", ratio=False)

        hand = data.runs_of(platform, subject, "handover_ms")
        late = data.runs_of(platform, subject, "handover_late_ms")
        hm, hp = statistics.median(hand), percentile(hand, 95)
        row(label, "hand-over, median", "ms", nan, hm, "<= 2 frames",
            "yes" if hm <= 2 * FRAME_MS else "no", ratio=False)
        row(label, "hand-over, median", "frames", nan, hm / FRAME_MS, "<= 2", "yes" if hm <= 2 * FRAME_MS else "no",
            ratio=False)
        row(label, "hand-over, p95", "frames", nan, hp / FRAME_MS, "", "", ratio=False)
        row(label, f"hand-over moment after {args.delay / 1000:.3f} s from the first frame, median", "ms", nan,
            statistics.median(late), ">= 0", "yes" if min(late) >= 0 else "no", ratio=False)
        row(label, "hand-over moment, worst", "ms", nan, max(late, key=abs), "", "", ratio=False)
        made = data.runs_of(platform, subject, "desk_made_ms")
        row(label, "main route made behind the splash, after the first frame, median", "ms", nan,
            statistics.median(made), "", "", ratio=False)

        ref_sel = data.samples_of(platform, "reference", "select_ms")
        app_sel = data.samples_of(platform, subject, "select_ms")
        r, a = statistics.median(ref_sel), statistics.median(app_sel)
        row(label, f"selection, median of {len(app_sel)} taps", "ms", r, a, "<= 1.5",
            "yes" if a / r <= 1.5 else "no")
        rp, ap = percentile(ref_sel, 95), percentile(app_sel, 95)
        row(label, "selection, p95", "ms", rp, ap, "< 16.7 ms", "yes" if ap < FRAME_MS else "no")

        for key, name in (("rss_kib", "RSS"), ("pss_kib", "PSS")):
            r = statistics.median(data.runs_of(platform, "reference", key)) / 1024
            a = statistics.median(data.runs_of(platform, subject, key)) / 1024
            if kind == "gpu":
                row(label, f"memory {name}, main screen shown", "MiB", r, a, "<= 1.25 (1.15)",
                    "yes" if a / r <= 1.15 else "yes (1.25)" if a / r <= 1.25 else "no")
            else:
                row(label, f"memory {name}, main screen shown", "MiB", r, a, "<= 0.60", "yes" if a / r <= 0.6 else "no")

        idle = data.runs_of(platform, subject, "idle_cpu_percent")
        if idle:
            worst = max(idle)
            ref_idle = max(data.runs_of(platform, "reference", "idle_cpu_percent"))
            row(label, "CPU with the main screen idle for 2 s, worst run", "% of a core", ref_idle, worst,
                "0 (< 0.1)", "yes" if worst < 0.1 else "no", ratio=False)

    growth = data.runs_of("offscreen", "app", "soak_rss_growth_kib")
    if growth:
        g = growth[0]
        row("offscreen", "soak: RSS growth after the first 500 changes", "KiB", nan, g, "<= 512 KiB",
            "yes" if g <= 512 else "no", ratio=False)
        row("offscreen", "soak: PSS growth", "KiB", nan, data.runs_of("offscreen", "app", "soak_pss_growth_kib")[0],
            "", "", ratio=False)
        late = data.runs_of("offscreen", "app", "soak_second_half_rss_growth_kib")
        if late:
            row("offscreen", "soak: RSS growth over the last 5,000 changes", "KiB", nan, late[0], "", "", ratio=False)

    ref_ins = data.runs_of("offscreen", "reference", "instructions")
    app_ins = data.runs_of("offscreen", "app", "instructions")
    if ref_ins and app_ins:
        r, a = statistics.median(ref_ins) / 1e6, statistics.median(app_ins) / 1e6
        row("offscreen (software)", "instructions to the first frame", "millions", r, a, "<= 1.00",
            "yes" if a / r <= 1.0 else "no")

    def fmt(value, digits=1):
        if value != value:  # NaN
            return "–"
        if 0 < abs(value) < 1:
            digits = max(digits, 2)
        return f"{value:,.{digits}f}"

    with open(csv_path, "w", newline="") as out:
        writer = csv.DictWriter(out, fieldnames=list(rows[0].keys()))
        writer.writeheader()
        writer.writerows(rows)

    print(f"| Platform | Metric | Unit | Reference | App | App ÷ reference | Target | Met |")
    print(f"|---|---|---|---:|---:|---:|---|---|")
    for r in rows:
        print(f"| {r['platform']} | {r['metric']} | {r['unit']} | {fmt(r['reference'])} | {fmt(r['app'])} "
              f"| {fmt(r['ratio'], 2)} | {r['target']} | {r['met']} |")
    cpu = ""
    try:
        with open("/proc/cpuinfo") as info:
            cpu = next((line.split(":", 1)[1].strip() for line in info if line.startswith("model name")), "")
    except OSError:
        pass
    print()
    print(f"Machine: {os.cpu_count()} cores ({os.sched_getaffinity(0).__len__()} usable), {cpu}, Qt {qt_version}; "
          f"{args.runs} runs of each after one warm-up, {args.taps} taps per run, "
          f"splash delay {args.delay} ms in the app's runs.")
    print(f"CSV: {csv_path}")


if __name__ == "__main__":
    main()
