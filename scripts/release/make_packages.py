#!/usr/bin/python3
"""Writes the release packages from what ./build.sh has built into dist/:

  Tavelin_Sarvek_gauges-VERSION.zip  the gauge pack: the .gau modules, a
                                     readme and the faces sheet
  panelhost-windows-VERSION.zip      panelhost.exe with what lies beside it
                                     (its page) and a short readme

Gauge names, kinds, sizes, faces and versions, and the window names,
tooltip names and faces the buttons' parameter strings take, are read from
the built modules by panelhost; the readmes' prose is the templates beside
this script. VERSION is the highest file version among the modules' version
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
import time

sys.dont_write_bytecode = True  # nothing left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from module_facts import Failure, Module, serve_default_port, version_text  # noqa: E402
import parameter_vocabulary  # noqa: E402
from reproducible_zip import ZIP_EPOCH, Member, write_zip  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
PACK_NAME = "Tavelin_Sarvek_gauges"
PACK_TITLE = "Tavelin and Sarvek panel gauges"
PACK_README = f"{PACK_NAME}_readme.txt"
PANELHOST_README = "panelhost_readme.txt"
FACES = "Sarvek_Instr_faces.png"  # drawn by scripts/previews.sh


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
    rows = [("MODULE", "VERSION", "GAUGES", "WHAT IT IS")]
    rows += [(m.file_name, version_text(m.version), str(len(m.gauges)), m.description)
             for m in modules]
    return table(rows)


def panel_lines(modules):
    """Every gauge as a panel.cfg line at its nominal size, numbered on,
    with its kind and face beside it."""
    rows = [("LINE", "KIND", "FACE")]
    number = 0
    for module in modules:
        for gauge in module.gauges:
            line = f"gauge{number:02d}={module.name}!{gauge.name}, x, y, {gauge.size}, {gauge.size}"
            face = "-" if gauge.face is None else f"{gauge.face} ({gauge.bitmap_size[0]}x{gauge.bitmap_size[1]})"
            rows.append((line, gauge.kind, face))
            number += 1
    return table(rows)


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
                return {
                    "window_names": number_columns(parameter_vocabulary.window_names(*args)),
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
    files += [(m.file_name, f"version {version_text(m.version)}, {m.description}") for m in modules]
    files.append((FACES, "the button faces with their gauge names"))
    version = version_text(max(m.version for m in modules))
    title = f"{PACK_TITLE} {version}"
    readme = text_file("gauge_pack_readme.txt", title=title, title_rule="=" * len(title),
                       version=version, module_table=module_table(modules),
                       panel_lines=panel_lines(modules), faces_file=FACES,
                       files_table=table(files), **parameter_words(modules, panelhost))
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
    title = f"panelhost {version} for Windows"
    readme = text_file("panelhost_readme.txt", version=version, title_rule="=" * len(title),
                       beside_exe=", ".join(neighbours) or "nothing", port=port)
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
