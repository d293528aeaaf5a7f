"""panelhost.exe in a designer's command prompt, under Wine.

1. A window title saved in Windows-1252, 'Navigation - GPS (Hoehe)' with an
   en dash and an o with umlaut, printed by `panel` to a console window
   shows as those characters. The console is Wine's, in a pseudo-terminal
   of the stated locale (C.UTF-8): Wine shows the program's console output
   in the terminal's UTF-8. This proves that panelhost hands Wine's console
   every character whole; it does not prove a Windows console window,
   which Wine's only stands in for (and which a test on Windows itself
   would have to show).
2. A path typed at the command prompt with a backslash before its closing
   quote ("...\\panel\\"), run by cmd from a batch file, so that cmd's own
   reading of the line applies: panelhost says the quote became part of
   the path and how to write it, and exits 2.

windows_console_test.py PANELHOST_EXE
"""

import fcntl
import os
import pty
import re
import select
import struct
import subprocess
import sys
import tempfile
import termios

TITLE = "Navigation \u2013 GPS (H\u00f6he)"
LOCALE = "C.UTF-8"
ESCAPE = re.compile(rb"\x1b\[[0-9;?]*[A-Za-z]")


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def in_terminal(argv, env):
    """Runs argv in a pseudo-terminal of 200 columns; what it showed, and
    its exit status."""
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 200, 0, 0))
        os.execvpe(argv[0], argv, env)
    shown = b""
    while True:
        ready, _, _ = select.select([fd], [], [], 120)
        if not ready:
            os.kill(pid, 9)
            fail(f"{' '.join(argv)}: no output for 120 s")
        try:
            data = os.read(fd, 65536)
        except OSError:  # the terminal closed as the program ended
            break
        if not data:
            break
        shown += data
    _, status = os.waitpid(pid, 0)
    return ESCAPE.sub(b"", shown), os.waitstatus_to_exitcode(status)


def test_console_characters(exe, work, env):
    panel = os.path.join(work, "titled")
    os.makedirs(panel)
    with open(os.path.join(panel, "panel.cfg"), "wb") as cfg:
        cfg.write(f"[Window Titles]\r\nWindow00={TITLE}\r\n[Window00]\r\nsize_mm=200,100\r\n"
                  .encode("cp1252"))
    command = ["wine", exe, "panel", windows_path(panel)]
    for attempt in range(3):  # Wine's own failures on a loaded machine
        shown, status = in_terminal(command, env)
        if b"wine client error:" not in shown:
            break
    if status != 0:
        fail(f"{' '.join(command)}: exit status {status}:\n{shown!r}")
    if f'"{TITLE}"'.encode("utf-8") not in shown:
        fail(f"the console of locale {LOCALE} did not show {TITLE!r}; it showed:\n{shown!r}")
    print(f"a console of locale {LOCALE} shows the Windows-1252 title {TITLE!r} as it is")


def test_backslash_before_closing_quote(exe, work, env):
    panel = os.path.join(work, "aircraft", "panel")
    os.makedirs(panel)
    with open(os.path.join(panel, "panel.cfg"), "w") as cfg:
        cfg.write("[Window00]\nsize_mm=200,100\n")
    gauges = os.path.dirname(exe)
    batch = os.path.join(work, "mistake.bat")
    with open(batch, "w", newline="\r\n") as script:
        script.write("@echo off\n"
                     f'"{windows_path(exe)}" panel "{windows_path(panel)}\\" '
                     f'--gauges "{windows_path(gauges)}"\n'
                     "echo status %ERRORLEVEL%\n")
    result = None
    for attempt in range(3):
        result = subprocess.run(["wine", "cmd", "/c", windows_path(batch)], env=env,
                                capture_output=True, text=True, timeout=120)
        if "wine client error:" not in result.stderr:
            break
    said = result.stderr.replace("\r\n", "\n")
    meant = windows_path(panel)
    expected = (f"panelhost panel: PANEL: '{meant}\" --gauges {windows_path(gauges)}' holds a "
                f"double quote: the \\\" at the end of \"{meant}\\\" is read as a quote inside "
                "the path, not as its end, so the rest of the line became part of it; write the "
                f"path without its last backslash: \"{meant}\"\n")
    if said != expected:
        fail(f"cmd /c {batch}: panelhost said:\n{said}\nnot:\n{expected}")
    if "status 2" not in result.stdout:
        fail(f"cmd /c {batch}: {result.stdout!r}, not exit status 2")
    print("cmd's \\\" at the end of a quoted path is answered with how to write it")


def main(exe):
    env = dict(os.environ, LANG=LOCALE, LC_ALL=LOCALE)
    with tempfile.TemporaryDirectory() as work:
        test_console_characters(exe, work, env)
        test_backslash_before_closing_quote(exe, work, env)


if __name__ == "__main__":
    main(*sys.argv[1:])
