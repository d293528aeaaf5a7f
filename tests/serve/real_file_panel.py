"""A panel folder written as designers' real panel.cfg files are: CRLF line
ends, a Windows-1252 title, comments of both kinds above and beside lines,
tabs after the commas, keys in another case, and the modules in a subfolder
of the panel folder (`Maker\\Sarvek_Instr!GPS_Toggle`). Its windows have no
background: each is a plate of its size_mm, stretched onto the screen by
window_size, so that a unit of a window is not a pixel of the screen.

    write_panel(folder, dist, windows=19)  # the modules are copied from dist
"""

import os
import shutil

# Each window's buttons, in a row: (gauge, parameters or None).
BUTTONS = [
    ("GPS_Toggle", "tGPS_PANEL"),
    ("Radios_Toggle", "tRADIO_STACK_PANEL"),
    ("Throttle_Toggle", None),
    ("Overhead_Toggle", "tOVERHEAD_PANEL"),
    ("ATC_Toggle", None),
    ("Map_Toggle", None),
    ("Seat_Up_Toggle", None),
    ("Seat_Down_Toggle", None),
]
SIZE_MM = (400, 300)
MODULE_FOLDER = "Maker"


def window_lines(number, visible):
    """The lines of [WindowNN], without their line ends."""
    lines = [f"[Window{number:02d}]",
             f"size_mm={SIZE_MM[0]},{SIZE_MM[1]}",
             # Half the screen wide, three eighths of it high: 640 x 300
             # pixels on 1280 x 800, 1.6 units a pixel across, 1 down.
             f"window_size=0.5,0.375",
             f"window_pos={0.02 * (number % 10):.2f},{0.03 * (number % 10):.2f}",
             f"VISIBLE={1 if visible else 0}",
             f"ident={10000 + number}",
             "",
             "; the airspeed dial, then a row of buttons",
             f"gauge00=Maker\\Tavelin_Airspeed_MPH!Tavelin_Airspeed_MPH.gau,\t{20 + 5 * number},\t40,\t91,\t91"]
    for i, (gauge, parameters) in enumerate(BUTTONS):
        # Each window's lines differ, so that a line's text names it.
        x, y = 140 + 30 * i + 5 * number, 60 + (i % 2) * 40
        line = f"Gauge{i + 1:02d}=Maker\\Sarvek_Instr!{gauge},\t{x},\t{y},\t19,\t19"
        if parameters:
            line += f",\t{parameters}"
        elif i % 3 == 0:
            line += "\t// no parameters"
        lines.append(line)
    lines.append("")
    return lines


def panel_text(windows):
    lines = ["// A panel written by hand: CRLF, tabs, comments, modules in a folder.",
             "",
             "[Window Titles]"]
    lines += [f"Window{n:02d}=Fenster {n} \u00fcberkopf" for n in range(windows)]
    lines.append("")
    for n in range(windows):
        lines.append(f"//--------- window {n}")
        lines += window_lines(n, visible=n == 0)
    return "\r\n".join(lines) + "\r\n"


def write_panel(folder, dist, windows=2):
    """The panel.cfg (Windows-1252) and its modules in folder/Maker/."""
    os.makedirs(os.path.join(folder, MODULE_FOLDER), exist_ok=True)
    for module in ("Sarvek_Instr.gau", "Tavelin_Airspeed_MPH.gau"):
        shutil.copy(os.path.join(dist, module), os.path.join(folder, MODULE_FOLDER, module))
    with open(os.path.join(folder, "panel.cfg"), "wb") as f:
        f.write(panel_text(windows).encode("windows-1252"))
