#!/usr/bin/env python3
"""Installs the build into a fresh prefix and checks what a player gets: the
program, the whole data folder as the build laid it out, the desktop entry and
the icons, and nothing else; then plays the installed game headless, started
by name from PATH as the desktop starts it, from another folder and with a
fresh home and data folder.
usage: installed_game_check.py CMAKE BUILD_DIR WORK_DIR ICON_SIZE..."""
import os
import re
import shutil
import struct
import subprocess
import sys
from pathlib import Path

DESKTOP_KEYS = {
    "Type": "Application",
    "Name": "Tessaro",
    "Exec": "tessaro",
    "Icon": "tessaro",
    "Categories": "Game;ArcadeGame;",
    "Terminal": "false",
}


def files_under(folder):
    return {p.relative_to(folder).as_posix() for p in folder.rglob("*") if p.is_file()}


def desktop_entry(path):
    """The keys of the [Desktop Entry] group."""
    keys, group = {}, None
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("["):
            group = line
        elif group == "[Desktop Entry]" and "=" in line:
            key, value = line.split("=", 1)
            keys[key.strip()] = value.strip()
    return keys


def png_size(path):
    """Width, height and colour type from the header, or None if it is no PNG."""
    head = path.read_bytes()[:33]
    if len(head) < 33 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    width, height = struct.unpack(">II", head[16:24])
    return width, height, head[25]


def check(failures, ok, message):
    if not ok:
        failures.append(message)


def main():
    if len(sys.argv) < 5:
        print(__doc__.strip().splitlines()[-1])
        return 2
    cmake, build, work = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3])
    sizes = [int(s) for s in sys.argv[4:]]
    shutil.rmtree(work, ignore_errors=True)
    prefix, home, elsewhere = work / "prefix", work / "home", work / "elsewhere"
    for folder in (home, elsewhere):
        folder.mkdir(parents=True)

    install = subprocess.run([cmake, "--install", str(build), "--prefix", str(prefix)],
                             capture_output=True, text=True)
    if install.returncode != 0:
        print(f"cmake --install failed:\n{install.stdout}{install.stderr}")
        return 1

    failures = []
    icons = {f"share/icons/hicolor/{n}x{n}/apps/tessaro.png": n for n in sizes}
    built_data = {f for f in files_under(build / "share" / "tessaro") if Path(f).name != ".keep"}
    installed = files_under(prefix)
    installed_data = {f[len("share/tessaro/"):] for f in installed if f.startswith("share/tessaro/")}
    check(failures, built_data and installed_data == built_data,
          "the installed data differs from the build's: missing "
          f"{sorted(built_data - installed_data)}, extra {sorted(installed_data - built_data)}")
    for folder in ("resources/Data", "resources/Sprites", "resources/Sounds", "resources/Fonts",
                   "packaged"):
        check(failures, any(f.startswith(folder + "/") for f in installed_data),
              f"nothing installed in share/tessaro/{folder}")
    # Tests, benchmarks, generators and libraries stay in the build, but for
    # the layers when the build makes them shared libraries.
    wanted = {"bin/tessaro", "share/applications/tessaro.desktop", *icons}
    others = {f for f in installed if not f.startswith("share/tessaro/")}
    if "TESSARO_SHARED_LAYERS:BOOL=ON" in (build / "CMakeCache.txt").read_text():
        built = {p.name for p in build.rglob("libtessaro_*.so") if "install-run" not in p.parts}
        layers = {f for f in others if re.fullmatch(r"lib(/[^/]+)?/tessaro/libtessaro_\w+\.so", f)}
        check(failures, built and {Path(f).name for f in layers} == built,
              f"the shared layers installed: {sorted(layers)}, built: {sorted(built)}")
        wanted |= layers
    check(failures, others == wanted,
          f"installed besides the data: missing {sorted(wanted - others)}, "
          f"unexpected {sorted(others - wanted)}")
    program = prefix / "bin" / "tessaro"
    check(failures, os.access(program, os.X_OK), "bin/tessaro is not executable")
    # Installed stripped: symbols are for the build tree's debuggers and profilers.
    readelf = shutil.which("readelf")
    if readelf and program.is_file():
        sections = subprocess.run([readelf, "-S", "-W", str(program)], capture_output=True,
                                  text=True).stdout
        check(failures, ".text" in sections and ".symtab" not in sections,
              "bin/tessaro is installed with its symbol table: not stripped")
    # One physics for every build: Box2D is compiled into the game, never
    # loaded from the system (a build with FMA computes other bits).
    ldd = shutil.which("ldd")
    if ldd and program.is_file():
        loaded = subprocess.run([ldd, str(program)], capture_output=True, text=True).stdout
        check(failures, "libbox2d" not in loaded, f"bin/tessaro loads the system's Box2D:\n{loaded}")

    desktop = prefix / "share" / "applications" / "tessaro.desktop"
    if desktop.is_file():
        keys = desktop_entry(desktop)
        for key, value in DESKTOP_KEYS.items():
            check(failures, keys.get(key) == value,
                  f"desktop entry: {key}={keys.get(key)!r}, wanted {value!r}")
        check(failures, bool(keys.get("Comment")), "desktop entry: no Comment")
        validate = shutil.which("desktop-file-validate")
        if validate:
            result = subprocess.run([validate, str(desktop)], capture_output=True, text=True)
            check(failures, result.returncode == 0 and not result.stdout.strip(),
                  f"desktop-file-validate: {result.stdout}{result.stderr}")
        else:
            print("desktop-file-validate is not installed: the entry's keys are checked alone")

    for path, n in icons.items():
        if (prefix / path).is_file():
            check(failures, png_size(prefix / path) == (n, n, 6),
                  f"{path}: {png_size(prefix / path)}, wanted an RGBA PNG of {n}x{n}")

    if not failures:
        # The desktop runs Exec by name with the prefix's bin on PATH.
        env = dict(os.environ, HOME=str(home),
                   PATH=f"{prefix / 'bin'}{os.pathsep}{os.environ.get('PATH', '')}")
        env.pop("XDG_DATA_HOME", None)
        play = subprocess.run([DESKTOP_KEYS["Exec"], "--headless", "--max-seconds", "5",
                               "--data-dir", str(home / "data")],
                              cwd=elsewhere, env=env, capture_output=True, text=True, timeout=120)
        output = play.stdout + play.stderr
        check(failures, play.returncode == 0 and
              re.search(r"stopped after|targets destroyed|match 1: ", output) is not None,
              f"the installed game did not play (exit {play.returncode}):\n{output}")
        check(failures, (home / "data").is_dir(), "the installed game wrote no data folder")

    for failure in failures:
        print(failure)
    if failures:
        return 1
    print(f"installed and played from {prefix}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
