"""The slide switches of the settings: their track and knob art (the sprite
names the switch components set) and the reminders switch's template.

A switch is a track the width of two knobs with the knob resting at one end:
green with the knob on the right when on, grey with the knob on the left when
off.
"""
from .core import Svg
from .layout import image, ui

TRACK_W, TRACK_H = 180, 84
KNOB = 76


def art_track(on):
    svg = Svg(TRACK_W, TRACK_H)
    base, face, shine = ("#2f8f1c", "#5cc935", "#a8ef7c") if on else ("#6e6a82", "#a9a5bb", "#d6d3e2")
    r = TRACK_H / 2
    svg.put("rect", x=0, y=0, width=TRACK_W, height=TRACK_H, rx=r, fill=base)
    svg.put("rect", x=5, y=5, width=TRACK_W - 10, height=TRACK_H - 10, rx=r - 5, fill=face)
    svg.put("rect", x=22, y=12, width=TRACK_W - 44, height=18, rx=9, fill=shine, opacity=0.55)
    return svg


def art_knob(on):
    svg = Svg(KNOB, KNOB)
    c = KNOB / 2
    ring = "#2f8f1c" if on else "#6e6a82"
    svg.put("circle", cx=c, cy=c + 3, r=c - 3, fill="#1a1240", opacity=0.25)
    svg.put("circle", cx=c, cy=c, r=c - 4, fill="#ffffff", stroke=ring, stroke_width=5)
    svg.put("circle", cx=c - 9, cy=c - 11, r=10, fill="#ffffff", opacity=0.8)
    if on:
        svg.put("path", d="M %g %g L %g %g L %g %g" % (c - 14, c + 1, c - 4, c + 11, c + 15, c - 10), fill="none",
                stroke=ring, stroke_width=7, stroke_linecap="round", stroke_linejoin="round")
    else:
        svg.put("rect", x=c - 14, y=c - 4, width=28, height=8, rx=4, fill=ring)
    return svg


def notif_switch():
    """The reminders switch; the settings menu places it."""
    rest = (TRACK_W - KNOB) / 2 - 4
    return ui("NotifButton", size=(TRACK_W, TRACK_H), id="root",
              comps=[image("Stuff/switch_on_bg", raycast=True),
                     {"type": "NotifButton", "btnToggleGraphics": "#knob"}],
              children=[ui("Knob", (rest, 0), (KNOB, KNOB), comps=[image("Stuff/switch_on")], id="knob")])


def build(out):
    for on, name in ((True, "on"), (False, "off")):
        out.art("Stuff/switch_" + name, art_knob(on))
        out.art("Stuff/switch_%s_bg" % name, art_track(on))
    out.resource("Prefabs/Settings/NotifButton", notif_switch())
