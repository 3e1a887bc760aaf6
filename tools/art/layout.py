"""Helpers for screens written as data: UI objects with their rectangles,
images, labels, buttons and bars, as the engine's scene and template files
read them (see src/platform/core/scene_data.hpp).

Positions and sizes are canvas units of the 1080 x 1920 reference canvas;
y goes up. References to other objects of the same file are "#id".
"""


def ui(name, pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=None, comps=(), children=(), id=None,
       active=True, scale=None):
    rect = {"type": "UIRect", "anchorMin": list(amin), "anchorMax": list(amax if amax else amin),
            "sizeDelta": list(size)}
    if pivot:
        rect["pivot"] = list(pivot)
    o = {"name": name}
    if id:
        o["id"] = id
    if not active:
        o["active"] = False
    if tuple(pos) != (0, 0):
        o["position"] = [pos[0], pos[1], 0]
    if scale:
        o["scale"] = [scale, scale, 1]
    o["components"] = [rect] + [c for c in comps if c]
    kids = [c for c in children if c]
    if kids:
        o["children"] = kids
    return o


def stretch(name, comps=(), children=(), id=None, inset=0, active=True):
    """Fills its parent (less `inset` on every side)."""
    return ui(name, size=(-2 * inset, -2 * inset), amin=(0, 0), amax=(1, 1), comps=comps, children=children, id=id,
              active=active)


def image(sprite=None, color=None, raycast=False, preserve=False, fill=None):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if preserve:
        c["preserveAspect"] = True
    if fill:
        c["fillMethod"] = fill
    c["raycastTarget"] = raycast
    return c


def text(t, size=48, color="#ffffff", bold=True, outline="#2a1a66cc", align=None, kind="Text", wrap=None):
    c = {"type": kind, "text": t, "fontSize": size, "bold": bold, "color": color}
    if outline:
        c["outlineColor"] = outline
    if align:
        c["alignment"] = align
    if wrap is not None:
        c["wrap"] = wrap
    return c


def button(*calls):
    """A button whose click runs the calls: (target, method) or (target, method, arg)."""
    binding = []
    for call in calls:
        b = {"target": call[0], "method": call[1]}
        if len(call) > 2:
            b["arg"] = call[2]
        binding.append(b)
    return {"type": "Button", "onClick": binding}


def label(name, t, pos=(0, 0), box=(300, 80), id=None, translated=False, **kw):
    """A label; `translated` ones carry Language and show `t` (an English key
    of assets/texts) in the player's language."""
    comps = [text(t, **kw)]
    if translated:
        comps.append({"type": "Language"})
    return ui(name, pos, box, comps=comps, id=id)


def bar(name, pos, size, fill_sprite, id, back_sprite="map/bar_back", handle=None, children=()):
    """A display bar (a Slider the player cannot drag) over [0, 1]."""
    fill_id = id + "_fill"
    kids = [stretch("Fill", comps=[image(fill_sprite, fill="Horizontal")], id=fill_id)]
    slider = {"type": "Slider", "minValue": 0, "maxValue": 1, "interactable": False, "fillRect": "#" + fill_id}
    if handle:
        handle_id = id + "_handle"
        kids.append(ui("Handle", size=handle[1], comps=[image(handle[0], preserve=True)], id=handle_id))
        slider["handleRect"] = "#" + handle_id
    return ui(name, pos, size, comps=[image(back_sprite), slider], children=kids + list(children), id=id)


def icon(name, sprite, pos=(0, 0), size=(100, 100), id=None, children=(), active=True, raycast=False):
    return ui(name, pos, size, comps=[image(sprite, preserve=True, raycast=raycast)], id=id, children=children,
              active=active)
