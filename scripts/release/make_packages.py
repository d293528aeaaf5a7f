#!/usr/bin/python3
"""Writes the release packages from what ./build.sh has built into dist/:

  Tavelin_Sarvek_gauges-VERSION.zip  the gauge pack: the .gau modules, a
                                     readme and the faces sheet
  panelhost-windows-VERSION.zip      panelhost.exe with what lies beside it
                                     (its page) and a short readme

Gauge names, kinds, sizes, faces and versions, and the window names,
tooltip names and faces the buttons' parameter strings take, are read from
the built modules by panelhost. The readmes' prose is the README's *On
Windows* passages (readme_text.py), the one text of what a designer does
with each package, and the templates beside this script. VERSION is the highest file version among the modules' version
resources, so the packages' name changes with any module's version. The
archives are reproducible (reproducible_zip.py), stamped with the time of
the commit they are built from.

make_packages.py [--dist DIR] [--windows DIR] [--out DIR] [--panelhost PATH]
"""

import argparse
import glob
import os
import string
import subprocess
import sys
import textwrap
import time

sys.dont_write_bytecode = True  # nothing left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from module_facts import Failure, Module, serve_default_port, version_text  # noqa: E402
import parameter_vocabulary  # noqa: E402
from readme_text import readme_passage  # noqa: E402
from reproducible_zip import ZIP_EPOCH, Member, write_zip  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
PACK_NAME = "Tavelin_Sarvek_gauges"
PACK_TITLE = "Tavelin and Sarvek panel gauges"
PACK_README = f"{PACK_NAME}_readme.txt"
PANELHOST_README = "panelhost_readme.txt"
FACES = "Sarvek_Instr_faces.png"  # drawn by scripts/previews.sh
README = os.path.join(SOURCE, "README.md")
# The window the example's buttons toggle, by the name the modules read.
EXAMPLE_WINDOW = "GPS_PANEL"
# The comment line of the example window where the gauge lines go.
GAUGE_LINES_GO_HERE = "// the gauge lines go here"
# How the example lays the gauges out: a margin, and the room between them.
MARGIN, GAP, ROW_WIDTH = 10, 10, 620


def archive_time():
    """The commit's time (or SOURCE_DATE_EPOCH), in UTC, for every entry."""
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if epoch is None:
        try:
            result = subprocess.run(["git", "-C", SOURCE, "log", "-1", "--format=%ct"],
                                    capture_output=True, text=True)
            epoch = result.stdout.strip() if result.returncode == 0 else ""
        except FileNotFoundError:  # no git: a copy of the sources
            epoch = ""
    if not epoch:
        return ZIP_EPOCH
    return max(time.gmtime(int(epoch))[:6], ZIP_EPOCH)


def read(path):
    try:
        with open(path, "rb") as stream:
            return stream.read()
    except OSError as error:
        raise Failure(f"{path}: {error.strerror}")


def text_file(template_name, **fields):
    """A template filled in, with the line ends Windows editors expect."""
    with open(os.path.join(HERE, template_name), encoding="ascii") as stream:
        text = string.Template(stream.read()).substitute(fields)
    return text.replace("\n", "\r\n").encode("ascii")


def table(rows, indent="  "):
    widths = [max(len(row[column]) for row in rows) for column in range(len(rows[0]))]
    lines = [indent + "  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip()
             for row in rows]
    return "\n".join(lines)


def module_table(modules):
    rows = [("MODULE", "VERSION", "GAUGES")]
    rows += [(m.file_name, version_text(m.version), str(len(m.gauges))) for m in modules]
    return table(rows)


def version_note(modules, version):
    """Why the pack's version is what it is, and which modules are older."""
    older = [f"{m.file_name} is at {version_text(m.version)}" for m in modules
             if version_text(m.version) != version]
    note = (f"The pack's version, {version}, is the highest of its modules' versions. A module "
            "keeps its version until it changes")
    note += (": " + ", ".join(older) + "." if older else ", and all of them are at this one.")
    return textwrap.fill(note + " panelhost list and check show each module's version.", 72)


def gauge_table(modules):
    rows = [("GAUGE", "KIND", "FACE", "SIZE")]
    for module in modules:
        for gauge in module.gauges:
            face = "-" if gauge.face is None else f"{gauge.face} ({gauge.bitmap_size[0]}x{gauge.bitmap_size[1]})"
            rows.append((f"{module.name}!{gauge.name}", gauge.kind, face, str(gauge.size)))
    return table(rows)


def takes_parameters(gauge):
    return gauge.kind in ("parameterised", "seat")


def laid_out(modules):
    """(module, gauge, x, y) for every gauge, left to right in rows at
    their own size, none covering another; and the window's size."""
    placed, x, y, row = [], MARGIN, MARGIN, 0
    for module in modules:
        for gauge in module.gauges:
            if x > MARGIN and x + gauge.size > MARGIN + ROW_WIDTH:
                x, y, row = MARGIN, y + row + GAP, 0
            placed.append((module, gauge, x, y))
            x, row = x + gauge.size + GAP, max(row, gauge.size)
    return placed, (MARGIN * 2 + ROW_WIDTH, y + row + MARGIN)


def panel_lines(modules):
    """Every gauge as a panel.cfg line at its nominal size, numbered on;
    a button with an example parameter string and its note."""
    lines = []
    for number, (module, gauge, x, y) in enumerate(laid_out(modules)[0]):
        line = f"gauge{number:02d}={module.name}!{gauge.name}, {x}, {y}, {gauge.size}, {gauge.size}"
        if takes_parameters(gauge):
            line += f", t{EXAMPLE_WINDOW} # toggles the GPS window"
        lines.append("    " + line)
    return "\n".join(lines)


def window_example(modules, window_names):
    if EXAMPLE_WINDOW not in [name for name, _ in window_names]:
        raise Failure(f"the buttons read no window named {EXAMPLE_WINDOW}, which the example "
                      "window is named by")
    width, height = laid_out(modules)[1]
    lines = ["[Window Titles]", "Window00=Main panel", "Window01=GPS", "",
             "[Window00]", "file=main_panel.bmp", f"size_mm={width},{height}", "ident=MAIN_PANEL",
             GAUGE_LINES_GO_HERE, "", "[Window01]", "file=gps.bmp", "size_mm=300,200",
             "window_pos=0.6,0.1", "visible=0", f"ident={EXAMPLE_WINDOW}"]
    return "\n".join("    " + line if line else "" for line in lines)


def number_columns(pairs, columns=2):
    """Names with their numbers, in columns read downwards."""
    cells = [f"{name} {number}" for name, number in pairs]
    rows = -(-len(cells) // columns)
    grid = [[cells[c * rows + r] if c * rows + r < len(cells) else "" for c in range(columns)]
            for r in range(rows)]
    return table(grid, indent="    ")


def parameter_words(modules, panelhost):
    """The names and faces the parameterised buttons' strings take, read
    from the first module that has such a button."""
    for module in modules:
        for gauge in module.gauges:
            if gauge.kind == "parameterised":
                args = (panelhost, module.path, gauge.name)
                windows = parameter_vocabulary.window_names(*args)
                return windows, {
                    "window_names": number_columns(windows),
                    "tooltip_names": number_columns(parameter_vocabulary.tooltip_names(*args), 1),
                    "face_range": parameter_vocabulary.faces(*args),
                    "first_tooltip": parameter_vocabulary.first_tooltip_number(*args),
                }
    raise Failure("no module holds a parameterised button")


def gauge_pack(modules, dist, preview, panelhost):
    readme_name = PACK_README
    members = [Member(m.file_name, read(m.path)) for m in modules]
    members.append(Member(FACES, read(os.path.join(preview, FACES))))
    files = [(readme_name, "this file")]
    files += [(m.file_name, f"version {version_text(m.version)}, {len(m.gauges)} "
                            f"{'gauge' if len(m.gauges) == 1 else 'gauges'}") for m in modules]
    files.append((FACES, "every button face with its gauge name and face number"))
    version = version_text(max(m.version for m in modules))
    title = f"{PACK_TITLE} {version}"
    windows, words = parameter_words(modules, panelhost)
    readme = text_file("gauge_pack_readme.txt", title=title, title_rule="=" * len(title),
                       module_table=module_table(modules),
                       version_note=version_note(modules, version),
                       gauges_text=readme_passage(README, "gauges"),
                       gauge_table=gauge_table(modules), panel_lines=panel_lines(modules),
                       window_example=window_example(modules, windows), faces_file=FACES,
                       files_table=table(files), **words)
    return [Member(readme_name, readme)] + members


def beside_exe(windows):
    """Every file of the Windows build's folder, panelhost.exe and what it
    needs beside itself, in a fixed order; not the copies of the modules
    that lie there too, which are the gauge pack's."""
    if not os.path.isfile(os.path.join(windows, "panelhost.exe")):
        raise Failure(f"{windows}/panelhost.exe: no such file; ./build.sh builds it")
    members = []
    for folder, subfolders, files in os.walk(windows):
        subfolders.sort()
        for name in sorted(files):
            if name.lower().endswith(".gau"):
                continue
            path = os.path.join(folder, name)
            inside = os.path.relpath(path, windows).replace(os.sep, "/")
            members.append(Member(inside, read(path), executable=name.endswith(".exe")))
    return members


def panelhost_package(windows, version, port):
    members = beside_exe(windows)
    neighbours = sorted({m.name.split("/")[0] + ("\\" if "/" in m.name else "")
                         for m in members if m.name != "panelhost.exe"})
    text = readme_passage(README, "panelhost")
    # The passage speaks of what lies beside the program and of the page's
    # address; they must be as the package and the program have them.
    for said in [f"http://127.0.0.1:{port}/"] + [n for n in neighbours if n.endswith("\\")]:
        if said not in text:
            raise Failure(f"{README}: the panelhost passage does not say {said}")
    title = f"panelhost {version} for Windows"
    readme = text_file("panelhost_readme.txt", version=version, title_rule="=" * len(title),
                       panelhost_text=text)
    return [Member(PANELHOST_README, readme)] + members


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--dist", default=os.path.join(SOURCE, "dist"))
    parser.add_argument("--windows", help="the Windows build of panelhost, panelhost.exe "
                        "and what it needs beside it (default DIST/windows)")
    parser.add_argument("--out", help="the folder to write into (default DIST/release)")
    parser.add_argument("--panelhost", help="the Linux panelhost to read the modules with "
                        "(default DIST/panelhost)")
    arguments = parser.parse_args()
    dist = arguments.dist
    windows = arguments.windows or os.path.join(dist, "windows")
    out = arguments.out or os.path.join(dist, "release")
    panelhost = arguments.panelhost or os.path.join(dist, "panelhost")

    paths = sorted(glob.glob(os.path.join(dist, "*.gau")))
    if not paths:
        raise Failure(f"{dist}: holds no .gau module; ./build.sh builds them")
    modules = [Module(path, panelhost) for path in paths]
    version = version_text(max(m.version for m in modules))
    when = archive_time()

    packages = {
        f"{PACK_NAME}-{version}.zip": gauge_pack(modules, dist, os.path.join(dist, "preview"),
                                                panelhost),
        f"panelhost-windows-{version}.zip": panelhost_package(
            windows, version, serve_default_port(panelhost)),
    }
    os.makedirs(out, exist_ok=True)
    # Packages of an earlier version would lie beside these as if current.
    for stale in glob.glob(os.path.join(out, f"{PACK_NAME}-*.zip")) + \
            glob.glob(os.path.join(out, "panelhost-windows-*.zip")):
        os.remove(stale)
    for name, members in packages.items():
        write_zip(os.path.join(out, name), members, when)
        print(f"release: {os.path.join(out, name)}: {len(members)} files")


if __name__ == "__main__":
    try:
        main()
    except (Failure, OSError, ValueError) as error:
        print(f"release: {error}", file=sys.stderr)
        sys.exit(2)
