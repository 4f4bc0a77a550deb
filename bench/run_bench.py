#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the desk's benchmark: the app against an empty Material window (the reference).

Runs alternate (reference, app, reference, app ...) after one warm-up pair, each in a fresh
process with empty cache and runtime folders: under the offscreen platform; given an X server
(tools/run-bench.sh starts one), on it; and, where weston is installed, native on Wayland in
weston on that X server. Then the soaks, offscreen. Prints one table and writes the same figures
to a CSV file; --compare prints the tables of earlier runs side by side instead.
"""
import argparse
import collections
import contextlib
import csv
import os
import re
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile

FRAME_MS = 1000 / 60
# The paste soak's bound: within 5 MB of where it started.
PASTE_GROWTH_KIB = 5_000_000 / 1024


def p95(values):
    """The 95th percentile, interpolated between the nearest values as the median is."""
    if len(values) < 2:
        return values[0] if values else float("nan")
    return statistics.quantiles(values, n=20, method="inclusive")[-1]


def run_probe(command, env, timeout):
    """Runs one probe in fresh cache and runtime folders; returns (results, samples, infos, stderr)."""
    with tempfile.TemporaryDirectory(prefix="harrowlane-bench-") as home:
        run_env = dict(env)
        for name in ("XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME"):
            path = os.path.join(home, name.lower())
            os.makedirs(path, mode=0o700)
            run_env[name] = path
        proc = subprocess.run(command, env=run_env, capture_output=True, text=True, timeout=timeout)
    results, samples, infos = {}, collections.defaultdict(list), {}
    for line in proc.stdout.splitlines():
        parts = line.split(" ", 2)
        if len(parts) < 3:
            continue
        kind, key, value = parts
        if kind == "result":
            results[key] = float(value)
        elif kind == "sample":
            samples[key].append(float(value))
        elif kind == "info":
            infos[key] = value
    if proc.returncode != 0 or "error" in infos:
        sys.stderr.write(f"bench: {' '.join(command)} failed ({proc.returncode}): {infos.get('error', '')}\n")
        sys.stderr.write(proc.stderr[-2000:])
        raise SystemExit(1)
    return results, samples, infos, proc.stderr


@contextlib.contextmanager
def wayland_compositor(x_display, width=1280, height=720):
    """weston on the bench's X server, which gives it a seat, compositing with the CPU as on a
    machine without a GPU, its kiosk shell filling its output with each window. Yields the path of
    its socket once it says it is ready, as it tells a service manager, on a socket of our own."""
    with tempfile.TemporaryDirectory(prefix="harrowlane-bench-wayland-") as folder:
        runtime = os.path.join(folder, "runtime")
        os.mkdir(runtime, 0o700)
        log = os.path.join(folder, "weston.log")
        with socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM) as notify:
            notify.bind(os.path.join(folder, "notify"))
            notify.settimeout(30)
            env = dict(os.environ, DISPLAY=x_display, XDG_RUNTIME_DIR=runtime,
                       NOTIFY_SOCKET=notify.getsockname())
            command = ["weston", "--backend=x11-backend.so", "--shell=kiosk-shell.so", "--use-pixman",
                       f"--width={width}", f"--height={height}", "--socket=wayland-bench", "--no-config",
                       "--idle-time=0", "--modules=systemd-notify.so", f"--log={log}"]
            compositor = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                try:
                    while b"READY=1" not in notify.recv(4096).split(b"\n"):
                        pass
                except socket.timeout:
                    with open(log, errors="replace") as text:
                        sys.stderr.write(f"bench: weston did not start within 30 s:\n{text.read()[-2000:]}")
                    raise SystemExit(1)
                yield os.path.join(runtime, "wayland-bench")
            finally:
                compositor.terminate()
                compositor.wait()


def x_clipboard_paste_soak(app, args, base_env):
    """The paste soak on the X server, with the text on the clipboard held by another program
    (xclip), so that every paste is a transfer from it through the server, in increments."""
    if not shutil.which("xclip"):
        raise SystemExit("bench: xclip is missing, so the paste soak cannot run through the X clipboard "
                         "(tools/setup.sh installs it)")
    env = dict(base_env, DISPLAY=args.x_display)
    sentence = "Please confirm the booking of the apartment for the dates below. "
    text = (sentence * (1_000_000 // len(sentence) + 1))[:1_000_000]
    with tempfile.NamedTemporaryFile("w", prefix="harrowlane-bench-paste-", suffix=".txt") as source:
        source.write(text)
        source.flush()
        owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i", source.name], env=env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            for _ in range(100):
                probe = subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", "TARGETS"], env=env,
                                       capture_output=True, text=True)
                if "UTF8_STRING" in probe.stdout:
                    break
                subprocess.run(["sleep", "0.1"])
            else:
                raise SystemExit("bench: xclip never took the clipboard")
            return run_probe([app, "--delay", str(args.delay), "--scenario", "paste", "--clipboard-held-elsewhere"],
                             dict(env, QT_QPA_PLATFORM="xcb"), timeout=900)
        finally:
            owner.terminate()
            owner.wait()


def measure(args, app, reference):
    """Runs every platform's alternating runs, the soaks and the instruction counts; returns the
    per-run results and pooled samples, keyed by (platform, subject, key), the renderer each
    subject drew with, and Qt's version."""
    base_env = {k: v for k, v in os.environ.items()
                if not k.startswith(("QT_", "QSG_", "QML_")) and k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    base_env.update({"LANG": "C.UTF-8", "TZ": "UTC"})
    offscreen_env = dict(base_env, QT_QPA_PLATFORM="offscreen")
    # Each platform runs the reference and the desk in one or more ways, alternating: as (subject,
    # environment added for it), inside the session the platform needs. On an X server without a
    # GPU the desk picks the software scene graph itself; "app-opengl" is the desk made to draw
    # with OpenGL, as where there is a GPU.
    # A window is resized as by a drag of its edge where a program may size its own window: not in
    # the kiosk compositor, which sizes every window to its output.
    Platform = collections.namedtuple("Platform", "name env ways session resize")
    platforms = [Platform("offscreen", offscreen_env, [("app", {})], contextlib.nullcontext, True)]
    if args.x_display and not args.no_xvfb:
        platforms.append(Platform("xcb", dict(base_env, QT_QPA_PLATFORM="xcb", DISPLAY=args.x_display),
                                  [("app-opengl", {"QSG_RHI_BACKEND": "opengl"}), ("app", {})],
                                  contextlib.nullcontext, True))
        if shutil.which("weston"):
            # The compositor runs for these runs alone, so the X11 runs share their server with nobody.
            platforms.append(Platform("wayland", dict(base_env, QT_QPA_PLATFORM="wayland"), [("app", {})],
                                      lambda: wayland_compositor(args.x_display), False))
        else:
            print("bench: no weston, so no runs on Wayland", file=sys.stderr)
    elif not args.no_xvfb:
        print("bench: no X server given (--x-display), so no runs on X11 or Wayland", file=sys.stderr)

    runs = collections.defaultdict(list)
    samples = collections.defaultdict(list)
    backends = {}
    qt_version = ""
    if args.paste_only:
        platforms = []
    for platform in platforms:
        resize = ["--resize"] if platform.resize else []
        app_cmd = [app, "--delay", str(args.delay), "--taps", str(args.taps)] + resize
        ref_cmd = [reference, "--taps", str(args.taps)] + resize
        subjects = [("reference", ref_cmd, {})] + [(way, app_cmd, extra) for way, extra in platform.ways]
        with platform.session() as wayland_display:
            env = dict(platform.env, **({"WAYLAND_DISPLAY": wayland_display} if wayland_display else {}))
            for run in range(args.runs + 1):
                for subject, command, extra in subjects:
                    results, run_samples, infos, _ = run_probe(command, dict(env, **extra), timeout=180)
                    if run > 0:
                        for key, value in results.items():
                            runs[platform.name, subject, key].append(value)
                        for key, values in run_samples.items():
                            samples[platform.name, subject, key].extend(values)
                    backends[platform.name, subject] = infos.get("scene_graph", backends.get((platform.name, subject), ""))
                    qt_version = infos.get("qt_version", qt_version)
                print(f"bench: {platform.name} run {run}/{args.runs} done", file=sys.stderr)

    # The soaks count only their own figures: their start-up is no alternating run.
    if not args.no_soak:
        scenarios = (("paste", "paste_"),) if args.paste_only else (("soak", "soak_"), ("paste", "paste_"))
        for scenario, prefix in scenarios:
            results, _, infos, _ = run_probe([app, "--delay", str(args.delay), "--scenario", scenario],
                                             offscreen_env, timeout=900)
            qt_version = infos.get("qt_version", qt_version)
            for key, value in results.items():
                if key.startswith(prefix):
                    runs["offscreen", "app", key].append(value)
            print(f"bench: {scenario} done", file=sys.stderr)
        if args.x_display and not args.no_xvfb:
            results, _, _, _ = x_clipboard_paste_soak(app, args, base_env)
            for key, value in results.items():
                if key.startswith("paste_"):
                    runs["xcb", "app", key].append(value)
            print("bench: paste through the X clipboard done", file=sys.stderr)

    if args.callgrind and shutil.which("valgrind") and not args.paste_only:
        for subject, command in (("reference", [reference]), ("app", [app])):
            for _ in range(2):
                _, _, _, stderr = run_probe(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"]
                                            + command + ["--exit-at-first-frame"], offscreen_env, timeout=900)
                match = re.search(r"Collected : (\d+)", stderr)
                if match:
                    runs["offscreen", subject, "instructions"].append(float(match.group(1)))
        print("bench: instruction counts done", file=sys.stderr)
    return runs, samples, backends, qt_version


def tabulate(args, runs, samples, backends, qt_version):
    """The table's rows, as dictionaries with the CSV's columns."""
    rows = []
    nan = float("nan")

    def row(platform, metric, unit, ref_value, app_value, target, met, ratio=True):
        value_ratio = app_value / ref_value if ratio and ref_value else nan
        rows.append({"platform": platform, "metric": metric, "unit": unit,
                     "reference": ref_value, "app": app_value, "ratio": value_ratio,
                     "target": target, "met": met, "qt": qt_version})

    # What each row compares, and against which targets: where there is a GPU (offscreen stands
    # in for it, drawn in software as the reference is) the desk must cost no more than the
    # reference; where there is none, the desk as it chooses to draw must cost far less than the
    # reference drawn as such a machine draws it, with OpenGL on the software rasteriser.
    comparisons = [("offscreen", "app", "gpu"), ("xcb", "app-opengl", "gpu"), ("xcb", "app", "no gpu"),
                   ("wayland", "app", "no gpu")]
    for platform, subject, kind in comparisons:
        if not runs[platform, subject, "first_frame_ms"]:
            continue
        backend = backends.get((platform, subject), "?")
        label = f"{platform} ({backend})" if kind == "gpu" else f"{platform} (desk's choice: {backend})"
        ref_first = runs[platform, "reference", "first_frame_ms"]
        app_first = runs[platform, subject, "first_frame_ms"]
        r, a = statistics.median(ref_first), statistics.median(app_first)
        limit = 1.0 if kind == "gpu" else 0.5
        row(label, "first frame, median", "ms", r, a, f"<= {limit:.2f}", "yes" if a / r <= limit else "no")
        row(label, "first frame, p95", "ms", p95(ref_first), p95(app_first), "", "")

        splash = runs[platform, subject, "splash_cpu_percent"]
        if splash:
            s_med = statistics.median(splash)
            ref_splash = statistics.median(runs[platform, "reference", "splash_cpu_percent"])
            row(label, "CPU during the splash, 1.5 s to 4.5 s (reference idling), median", "% of a core",
                ref_splash, s_med, "<= 10 %" if kind == "no gpu" else "",
                ("yes" if s_med <= 10 else "no") if kind == "no gpu" else "", ratio=False)

        hand = runs[platform, subject, "handover_ms"]
        late = runs[platform, subject, "handover_late_ms"]
        hm, hp = statistics.median(hand), p95(hand)
        row(label, "hand-over, median", "ms", nan, hm, "<= 2 frames",
            "yes" if hm <= 2 * FRAME_MS else "no", ratio=False)
        row(label, "hand-over, median", "frames", nan, hm / FRAME_MS, "<= 2", "yes" if hm <= 2 * FRAME_MS else "no",
            ratio=False)
        row(label, "hand-over, p95", "frames", nan, hp / FRAME_MS, "", "", ratio=False)
        row(label, f"hand-over moment after {args.delay / 1000:.3f} s from the first frame, median", "ms", nan,
            statistics.median(late), ">= 0", "yes" if min(late) >= 0 else "no", ratio=False)
        row(label, "hand-over moment, worst", "ms", nan, max(late, key=abs), "", "", ratio=False)
        row(label, "main route made behind the splash, after the first frame, median", "ms", nan,
            statistics.median(runs[platform, subject, "desk_made_ms"]), "", "", ratio=False)

        ref_sel = samples[platform, "reference", "select_ms"]
        app_sel = samples[platform, subject, "select_ms"]
        r, a = statistics.median(ref_sel), statistics.median(app_sel)
        row(label, f"selection, median of {len(app_sel)} taps", "ms", r, a, "<= 1.5",
            "yes" if a / r <= 1.5 else "no")
        rp, ap = p95(ref_sel), p95(app_sel)
        row(label, "selection, p95", "ms", rp, ap, "< 16.7 ms", "yes" if ap < FRAME_MS else "no")

        ref_resize = samples[platform, "reference", "resize_ms"]
        app_resize = samples[platform, subject, "resize_ms"]
        if app_resize:
            what = "resize, 1920 to 1000 wide and back in 40 steps, size change to its frame"
            r, a = statistics.median(ref_resize), statistics.median(app_resize)
            row(label, f"{what}, median of {len(app_resize)}", "ms", r, a, "", "")
            rp, ap = p95(ref_resize), p95(app_resize)
            row(label, f"{what}, p95", "ms", rp, ap, "< 16.7 ms", "yes" if ap < FRAME_MS else "no")

        for key, name in (("rss_kib", "RSS"), ("pss_kib", "PSS")):
            r = statistics.median(runs[platform, "reference", key]) / 1024
            a = statistics.median(runs[platform, subject, key]) / 1024
            if kind == "gpu":
                row(label, f"memory {name}, main screen shown", "MiB", r, a, "<= 1.25 (1.15)",
                    "yes" if a / r <= 1.15 else "yes (1.25)" if a / r <= 1.25 else "no")
            else:
                row(label, f"memory {name}, main screen shown", "MiB", r, a, "<= 0.60", "yes" if a / r <= 0.6 else "no")

        idle = runs[platform, subject, "idle_cpu_percent"]
        if idle:
            worst = max(idle)
            ref_idle = max(runs[platform, "reference", "idle_cpu_percent"])
            row(label, "CPU with the main screen idle for 2 s, worst run", "% of a core", ref_idle, worst,
                "0 (< 0.1)", "yes" if worst < 0.1 else "no", ratio=False)

    growth = runs["offscreen", "app", "soak_rss_growth_kib"]
    if growth:
        g = growth[0]
        row("offscreen", "soak: RSS growth after the first 500 changes", "KiB", nan, g, "<= 512 KiB",
            "yes" if g <= 512 else "no", ratio=False)
        row("offscreen", "soak: PSS growth", "KiB", nan, runs["offscreen", "app", "soak_pss_growth_kib"][0],
            "", "", ratio=False)
        row("offscreen", "soak: RSS growth over the last 5,000 changes", "KiB", nan,
            runs["offscreen", "app", "soak_second_half_rss_growth_kib"][0], "", "", ratio=False)

    for platform, label in (("offscreen", "offscreen"), ("xcb", "xcb (X clipboard held by xclip)")):
        start = runs[platform, "app", "paste_rss_start_kib"]
        if not start:
            continue
        figure = {key: runs[platform, "app", f"paste_{key}"][0]
                  for key in ("cycles", "bytes", "kept_characters", "rss_half_kib", "rss_end_kib")}
        cycles = int(figure["cycles"])
        what = f"paste soak ({cycles} × {figure['bytes'] / 1e6:g} MB pasted, select-all, delete)"
        row(label, f"{what}: RSS before the first paste", "MiB", nan, start[0] / 1024, "", "", ratio=False)
        row(label, f"{what}: RSS after the last", "MiB", nan, figure["rss_end_kib"] / 1024, "", "", ratio=False)
        g = figure["rss_end_kib"] - start[0]
        row(label, f"{what}: RSS growth", "KiB", nan, g, "<= 5 MB", "yes" if g <= PASTE_GROWTH_KIB else "no",
            ratio=False)
        row(label, f"{what}: RSS growth over the last {cycles - cycles // 2} cycles", "KiB", nan,
            figure["rss_end_kib"] - figure["rss_half_kib"], "", "", ratio=False)
        row(label, f"{what}: characters the field keeps of each paste", "", nan, figure["kept_characters"],
            "", "", ratio=False)

    ref_ins = runs["offscreen", "reference", "instructions"]
    app_ins = runs["offscreen", "app", "instructions"]
    if ref_ins and app_ins:
        r, a = statistics.median(ref_ins) / 1e6, statistics.median(app_ins) / 1e6
        row("offscreen (software)", "instructions to the first frame", "millions", r, a, "<= 1.00",
            "yes" if a / r <= 1.0 else "no")
    return rows


def fmt(value, digits=1):
    if value != value:  # NaN
        return "–"
    if 0 < abs(value) < 1:
        digits = max(digits, 2)
    return f"{value:,.{digits}f}"


def print_table(rows):
    print("| Platform | Metric | Unit | Reference | App | App ÷ reference | Target | Met |")
    print("|---|---|---|---:|---:|---:|---|---|")
    for r in rows:
        print(f"| {r['platform']} | {r['metric']} | {r['unit']} | {fmt(r['reference'])} | {fmt(r['app'])} "
              f"| {fmt(r['ratio'], 2)} | {r['target']} | {r['met']} |")


def print_side_by_side(paths):
    """One row per figure, and for each CSV (a run with another Qt, say) its reference, app, ratio
    and whether it met the target, in the order given."""
    tables = []
    for path in paths:
        with open(path, newline="") as source:
            tables.append(list(csv.DictReader(source)))
    names = [f"Qt {table[0]['qt']}" if table and table[0].get("qt") else os.path.basename(path)
             for table, path in zip(tables, paths)]
    keys = []
    for table in tables:
        for r in table:
            key = (r["platform"], r["metric"], r["unit"])
            if key not in keys:
                keys.append(key)
    found = [{(r["platform"], r["metric"], r["unit"]): r for r in table} for table in tables]
    head = " | ".join(f"{name}: reference | {name}: app | {name}: ÷ | {name}: met" for name in names)
    print(f"| Platform | Metric | Unit | Target | {head} |")
    print("|---|---|---|---|" + "---:|---:|---:|---|" * len(names))
    for key in keys:
        target = next((f[key]["target"] for f in found if key in f), "")
        cells = []
        for f in found:
            r = f.get(key)
            cells.append(" | ".join((fmt(float(r["reference"])), fmt(float(r["app"])), fmt(float(r["ratio"]), 2),
                                     r["met"])) if r else "– | – | – | –")
        print(f"| {key[0]} | {key[1]} | {key[2]} | {target} | {' | '.join(cells)} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"),
                        help="the build folder holding bench/bench-app and bench/bench-reference")
    parser.add_argument("--runs", type=int, default=10, help="measured runs of each, after one warm-up")
    parser.add_argument("--taps", type=int, default=30, help="card taps per run")
    parser.add_argument("--delay", type=int, default=5000,
                        help="the splash delay in the app's runs, in ms (the shipped one by default; "
                             "below 4600 the splash's CPU is not measured)")
    parser.add_argument("--x-display", default=None,
                        help="the X server for the runs on X11 and for the Wayland compositor, such as :5 "
                             "(tools/run-bench.sh starts one)")
    parser.add_argument("--callgrind", action="store_true", help="also count instructions to the first frame")
    parser.add_argument("--no-soak", action="store_true", help="skip the soak runs")
    parser.add_argument("--no-xvfb", action="store_true", help="skip the runs on X11 and on Wayland")
    parser.add_argument("--paste-only", action="store_true", help="run the paste soak alone")
    parser.add_argument("--csv", default=None, help="where the CSV goes (default: BUILD/bench-results.csv)")
    parser.add_argument("--compare", nargs="+", metavar="CSV",
                        help="print the tables of earlier runs side by side, one group of columns each, "
                             "and run nothing")
    args = parser.parse_args()

    if args.compare:
        print_side_by_side(args.compare)
        return

    build = os.path.abspath(args.build)
    app = os.path.join(build, "bench", "bench-app")
    reference = os.path.join(build, "bench", "bench-reference")
    for path in (app, reference):
        if not os.access(path, os.X_OK):
            raise SystemExit(f"bench: {path} is missing; build the project first")
    csv_path = args.csv or os.path.join(build, "bench-results.csv")

    runs, samples, backends, qt_version = measure(args, app, reference)
    rows = tabulate(args, runs, samples, backends, qt_version)

    with open(csv_path, "w", newline="") as out:
        writer = csv.DictWriter(out, fieldnames=list(rows[0].keys()))
        writer.writeheader()
        writer.writerows(rows)

    print_table(rows)
    cpu = ""
    try:
        with open("/proc/cpuinfo") as info:
            cpu = next((line.split(":", 1)[1].strip() for line in info if line.startswith("model name")), "")
    except OSError:
        pass
    print()
    print(f"Machine: {os.cpu_count()} cores ({len(os.sched_getaffinity(0))} usable), {cpu}, Qt {qt_version}; "
          f"{args.runs} runs of each after one warm-up, {args.taps} taps per run, "
          f"splash delay {args.delay} ms in the app's runs.")
    print(f"CSV: {csv_path}")

    # The paste soak's bound is a promise of the desk, not a figure to watch: a run that breaks it
    # fails.
    start = runs["offscreen", "app", "paste_rss_start_kib"]
    if not start and not args.no_soak:
        raise SystemExit("bench: the paste soak gave no figures")
    for platform in ("offscreen", "xcb"):
        start = runs[platform, "app", "paste_rss_start_kib"]
        if start:
            growth = runs[platform, "app", "paste_rss_end_kib"][0] - start[0]
            if growth > PASTE_GROWTH_KIB:
                raise SystemExit(f"bench: the paste soak on {platform} grew by {growth:,.0f} KiB, over its bound "
                                 f"of 5 MB ({PASTE_GROWTH_KIB:,.0f} KiB)")


if __name__ == "__main__":
    main()
