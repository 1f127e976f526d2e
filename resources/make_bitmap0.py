#!/usr/bin/env python3
"""Writes the circuit schematic "BITMAP0" as SVG to standard output.

The picture is 300 x 340 pixels and sits in the main window at client position (85, 15).
LED k (k = 1 .. 12, LED 1 at the top) lines up with threshold row k of the window, whose
boxes span window y 40 + 25 * (k - 1) .. +20, so its centre lies at picture y 35 + 25 * (k - 1).
The window draws the row numbers just right of the picture and its mode list over the upper
left corner (x < 75, y < 16), which stays empty; rows 330 .. 339 are cut off by the control.

Lines are one pixel wide and lie on pixel centres (x.5), so the bitmap stays crisp.
The two words of the drawing are in the language named by the first argument: "ru" (the
default) or "en".
"""

import sys

WIDTH, HEIGHT = 300, 340
INK = "#202020"
PAPER = "#ffffff"
CHIP = "#f4f6f8"
LED_COLOURS = ["#2fa84f"] * 4 + ["#f5c518"] * 4 + ["#e53935"] * 4  # green, yellow, red
# The input terminal's name and the supply's unit.
WORDS = {
    "ru": {"input": "Вход", "volt": "В"},
    "en": {"input": "Input", "volt": "V"},
}
LANGUAGE = sys.argv[1] if len(sys.argv) > 1 else "ru"

# Places in the drawing (pixel centres), left to right.
INPUT_X, INPUT_Y = 14.5, 160.5  # input terminal of the tachometer signal
R1_X = 32.5                     # left end of the input resistor, 26 wide
NODE_X = 80.5                   # resistor, zener diode and microcontroller input meet here
MCU_LEFT, MCU_RIGHT = 112.5, 172.5
MCU_TOP, MCU_BOTTOM = 20.5, 322.5
SUPPLY_X = 127.5                # supply pin on the top edge
GROUND_X, GROUND_Y = 100.5, 300.5  # ground pin on the left edge
LED_R_X = 192.5                 # left end of the LED resistors, 20 wide
LED_X = 234.5                   # anode side of the LED triangles, 12 wide
RAIL_X = 284.5                  # common cathode line down to ground


def led_y(k):
    """Centre of LED k on its threshold row, on a pixel centre."""
    return 35 + 25 * (k - 1) + 0.5


def line(x1, y1, x2, y2):
    return f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}"/>'


def dot(x, y):
    return f'<circle cx="{x}" cy="{y}" r="2.5" fill="{INK}"/>'


def text(x, y, s, anchor="start", size=10, rotate=0):
    place = f'transform="translate({x} {y}) rotate({rotate})"' if rotate else f'x="{x}" y="{y}"'
    return (f'<text {place} text-anchor="{anchor}" font-size="{size}" '
            f'fill="{INK}" stroke="none">{s}</text>')


def resistor(x, y, length):
    """Horizontal resistor box from x to x + length, 8 high, centred on y."""
    return f'<rect x="{x}" y="{y - 4}" width="{length}" height="8" fill="{PAPER}"/>'


def ground(x, y):
    """Ground symbol hanging from (x, y)."""
    return "\n".join([
        line(x - 7, y, x + 7, y),
        line(x - 4, y + 3, x + 4, y + 3),
        line(x - 1, y + 6, x + 1, y + 6),
    ])


def light_arrow(x, y):
    """A short arrow leaving an LED up and to the right from (x, y)."""
    tip_x, tip_y = x + 6, y - 6
    return (line(x, y, tip_x, tip_y) + "\n"
            + f'<path d="M{tip_x} {tip_y} l-4 1 l3 3 z" fill="{INK}" stroke="none"/>')


def input_stage():
    """Input terminal, series resistor R1 and zener diode VD1 to ground."""
    zener_top = INPUT_Y + 22
    zener_bottom = zener_top + 12
    return "\n".join([
        text(6.5, INPUT_Y - 8, WORDS[LANGUAGE]["input"]),
        f'<circle cx="{INPUT_X}" cy="{INPUT_Y}" r="3" fill="{PAPER}"/>',
        line(INPUT_X + 3, INPUT_Y, R1_X, INPUT_Y),
        resistor(R1_X, INPUT_Y, 26),
        text(R1_X + 13, INPUT_Y - 8, "R1", "middle"),
        line(R1_X + 26, INPUT_Y, MCU_LEFT, INPUT_Y),
        dot(NODE_X, INPUT_Y),
        # the zener diode's cathode (the bar) faces the signal line
        line(NODE_X, INPUT_Y, NODE_X, zener_top),
        f'<path d="M{NODE_X} {zener_top} L{NODE_X - 6} {zener_bottom} '
        f'L{NODE_X + 6} {zener_bottom} Z" fill="{PAPER}"/>',
        f'<path d="M{NODE_X - 9} {zener_top + 3} L{NODE_X - 6} {zener_top} '
        f'L{NODE_X + 6} {zener_top} L{NODE_X + 9} {zener_top - 3}"/>',
        text(NODE_X + 10, zener_top + 11, "VD1"),
        line(NODE_X, zener_bottom, NODE_X, zener_bottom + 14),
        ground(NODE_X, zener_bottom + 14),
    ])


def microcontroller():
    """The chip with its supply, ground and input pins; the LED pins leave its right edge."""
    return "\n".join([
        f'<rect x="{MCU_LEFT}" y="{MCU_TOP}" width="{MCU_RIGHT - MCU_LEFT}" '
        f'height="{MCU_BOTTOM - MCU_TOP}" fill="{CHIP}"/>',
        text((MCU_LEFT + MCU_RIGHT) / 2 + 5, (MCU_TOP + MCU_BOTTOM) / 2, "MCU", "middle",
             size=14, rotate=-90),
        line(SUPPLY_X, MCU_TOP, SUPPLY_X, 8.5),
        line(SUPPLY_X - 4, 8.5, SUPPLY_X + 4, 8.5),
        text(SUPPLY_X + 7, 12.5, "+5 " + WORDS[LANGUAGE]["volt"]),
        text(SUPPLY_X, MCU_TOP + 12, "VCC", "middle"),
        text(MCU_LEFT + 4, INPUT_Y + 4, "IN"),
        line(GROUND_X, GROUND_Y, MCU_LEFT, GROUND_Y),
        line(GROUND_X, GROUND_Y, GROUND_X, GROUND_Y + 8),
        ground(GROUND_X, GROUND_Y + 8),
        text(MCU_LEFT + 4, GROUND_Y + 4, "GND"),
    ])


def led(k):
    """Pin k of the microcontroller, its series resistor and LED k to the cathode line."""
    y = led_y(k)
    anode, cathode = LED_X, LED_X + 12
    rows = [
        line(MCU_RIGHT, y, LED_R_X, y),
        resistor(LED_R_X, y, 20),
        line(LED_R_X + 20, y, anode, y),
        f'<path d="M{anode} {y - 6} L{cathode} {y} L{anode} {y + 6} Z" '
        f'fill="{LED_COLOURS[k - 1]}"/>',
        line(cathode, y - 6, cathode, y + 6),
        line(cathode, y, RAIL_X, y),
        light_arrow(anode + 4, y - 8),
        light_arrow(anode + 9, y - 8),
    ]
    if k > 1:
        rows.append(dot(RAIL_X, y))
    return "\n".join(rows)


def schematic():
    rows = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
        f'viewBox="0 0 {WIDTH} {HEIGHT}">',
        "<!-- Generated by make_bitmap0.py: edit that file, not this output. -->",
        f'<rect width="{WIDTH}" height="{HEIGHT}" fill="{PAPER}"/>',
        f'<g stroke="{INK}" stroke-width="1" fill="none" '
        'font-family="DejaVu Sans, Arial, sans-serif">',
        input_stage(),
        microcontroller(),
        *(led(k) for k in range(1, 13)),
        line(RAIL_X, led_y(1), RAIL_X, led_y(12) + 8),
        ground(RAIL_X, led_y(12) + 8),
        "</g>",
        "</svg>",
    ]
    return "\n".join(rows) + "\n"


if __name__ == "__main__":
    print(schematic(), end="")
