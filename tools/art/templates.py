"""Helpers for the JSON the art goes with: animator controllers (keys,
states and the usual particle motions) and templates (sprites, pieces, plain
objects, effects).

Animator controllers live under assets/resources/Anim/; a state's tracks are
curves of keys with their tangents given, as the engine's animator reads them.
"""
import math

# Where the templates live, as resource paths.
ITEMS = "Prefabs/items/"
CI = "Prefabs/Collectable Items/"
SKINS = CI + "newitemprefab/"
TILES = "Prefabs/Play/TileLayer/"

# ==========================================================================
# Animator controllers
# ==========================================================================


def K(t, v, tin=0.0, tout=0.0):
    """A key with its tangents given (slopes per second)."""
    return {"t": round(t, 4), "v": round(v, 4), "in": round(tin, 4), "out": round(tout, 4)}


def line(t0, v0, t1, v1):
    m = (v1 - v0) / (t1 - t0)
    return [K(t0, v0, m, m), K(t1, v1, m, m)]


def ease_out(t0, v0, t1, v1):
    """Fast at first, settling at the end."""
    return [K(t0, v0, 0, 2.0 * (v1 - v0) / (t1 - t0)), K(t1, v1, 0, 0)]


def hold_then(t0, v0, t1, v1, start=0.0):
    """v0 held from `start` to t0, then straight to v1 at t1."""
    m = (v1 - v0) / (t1 - t0)
    keys = [K(start, v0, 0, 0)] if t0 > start else []
    return keys + [K(t0, v0, 0, m), K(t1, v1, m, 0)]


def state(length, loop=False, scale=None, alpha=None, position=None, rotation=None, events=None):
    st = {"length": round(length, 4)}
    if loop:
        st["loop"] = True
    tracks = {}
    if scale is not None:
        tracks["scale"] = {"x": scale, "y": scale}
    if position is not None:
        tracks["position"] = position
    if rotation is not None:
        tracks["rotation"] = {"z": rotation}
    if alpha is not None:
        tracks["alpha"] = alpha
    st["tracks"] = tracks
    if events:
        st["events"] = events
    return st


def burst(length, radius, angle_deg, rise=0.0, fall=0.0, spin=0.0, s0=1.0, s1=0.5, fade_at=0.6):
    """A particle thrown out from the centre."""
    a = math.radians(angle_deg)
    dx, dy = radius * math.cos(a), radius * math.sin(a) + rise
    pos = {"x": ease_out(0, 0, length, dx)}
    if fall:
        pos["y"] = [K(0, 0, 0, 2.2 * dy / length), K(length * 0.45, dy * 0.8, dy / length, dy / length),
                    K(length, dy - fall, -2 * fall / length, 0)]
    else:
        pos["y"] = ease_out(0, 0, length, dy)
    return state(length, position=pos, scale=line(0, s0, length, s1),
                 rotation=line(0, 0, length, spin) if spin else None,
                 alpha=hold_then(length * fade_at, 1, length, 0))


def grow_fade(length, s0, s1, a0=1.0, hold=0.0, start=0.0):
    sc = ease_out(start, s0, length, s1)
    if start > 0:
        sc = [K(0, s0, 0, 0)] + sc
        al = [K(0, 0, 0, 0), K(start * 0.99, 0, 0, 0)] + hold_then(start + hold, a0, length, 0, start)
    else:
        al = hold_then(hold, a0, length, 0) if hold > 0 else line(0, a0, length, 0)
    return state(length, scale=sc, alpha=al)


def write_controllers(out, controllers, default_state=None):
    """Writes animator controllers, {path: {state name: state}}, with the
    state each one starts in where default_state names one."""
    for path, states in controllers.items():
        data = {}
        if default_state and path in default_state:
            data["default"] = default_state[path]
        data["states"] = states
        out.resource(path, data)


# ==========================================================================
# Templates
# ==========================================================================


def sprite(art, layer, order=0, **extra):
    c = {"type": "SpriteRenderer", "sprite": art, "sortingLayerName": layer, "sortingOrder": order}
    c.update(extra)
    return c


def animator(controller, state_name=None):
    c = {"type": "Animator", "controller": controller}
    if state_name:
        c["defaultState"] = state_name
    return c


def last(path):
    return path.rsplit("/", 1)[-1]


def piece(path, art, shapes=None):
    """A board piece as the pieces expect it: see the template contract in
    tests/board/pieces/templates_test.cpp."""
    shape_list = shapes if shapes is not None else [art]
    return {
        "name": last(path),
        "components": [
            {"type": "Item", "ShapeSprite": "#shape", "Shape": shape_list, "MergeBoosterEffect": "#merge"},
            {"type": "BoxCollider2D", "size": [0.96, 0.96]},
            # Shown only inside the board's cells (their masks), so pieces
            # coming in from above appear at the board's top edge. Off while
            # the face (the same art) shows, so the piece is drawn once; the
            # piece switches it on when it hides its face for another look.
            dict({"type": "SpriteRenderer", "enabled": False}, **sprite(art, "Item", 0, maskInteraction=1)),
        ],
        "children": [
            {"name": "Shape", "id": "shape", "components": [sprite(art, "Item", 0, maskInteraction=1)]},
            {"name": "MergeBoosterEffect", "id": "merge", "active": False,
             "components": [sprite("effects/merge_glow", "Item", -1), animator("Anim/MergeGlow")]},
        ],
    }


def plain_object(path, art, layer, order=0, extra=None):
    comps = list(extra or []) + [sprite(art, layer, order)]
    return {"name": last(path), "components": comps}


def fx_child(name, art, controller, state_name, color=None, size=None, order=0, position=None, rotation=None,
             scale=None):
    extra = {}
    if color:
        extra["color"] = color
    if size:
        extra["size"] = size
    obj = {"name": name, "components": [sprite(art, "Effect", order, **extra), animator(controller, state_name)]}
    if position:
        obj["position"] = position
    if rotation:
        obj["rotation"] = rotation
    if scale:
        obj["scale"] = scale
    return obj


def effect(path, children):
    """An effect: a still root (callers place, turn and scale it) whose
    children animate themselves and end invisible."""
    return {"name": last(path), "children": children}


def argb(c, a=1.0):
    return c + "%02x" % int(round(a * 255))


def self_ending(obj, seconds):
    """Effects instantiated per use (not pooled) must clear themselves away."""
    obj["components"] = obj.get("components", []) + [{"type": "DestroyAfter", "seconds": seconds}]
    return obj


def fx_generic(path, controller, parts):
    ch = []
    for name, art, st, color, order in parts:
        ch.append(fx_child(name, art, controller, st, color=color, order=order))
    return effect(path, ch)

