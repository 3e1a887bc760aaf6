#!/usr/bin/env python3
"""Writes the game's art (SVG) and the templates and animator controllers
(JSON) that use it.

    python3 tools/make_art.py            # writes under assets/
    python3 tools/make_art.py --check    # writes nothing; exits 1 naming each file that would change

Everything here is deterministic: the same script always writes the same
bytes, so the outputs can be committed and re-generated at will.

The drawing lives in the package tools/art/, one module per kind of art
(see tools/art/__init__.py). The SVGs are drawn for SDL2_image's nanosvg
rasteriser: plain shapes, paths, linear and radial gradients in user space,
transforms and opacity. No filters, masks, clip paths, patterns, text or CSS.
"""
import argparse
import os
import sys

from art import battle, collectibles, effects, friends, icon, map, mapflow, obstacles, pieces, popups, specials, switches, tiles, ui
from art.core import ROOT, Out

# Every kind of art, each writing its own files through build(out).
KINDS = [pieces, specials, obstacles, collectibles, tiles, effects, map, ui, popups, switches, mapflow, friends, battle,
         icon]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--check", action="store_true", help="write nothing; exit 1 naming the files that would change")
    args = ap.parse_args()
    out = Out()
    for kind in KINDS:
        kind.build(out)
    changed = out.write(check=args.check)
    print("%d files, %d %s" % (len(out.files), len(changed), "would change" if args.check else "written"))
    if args.check and changed:
        print("make_art: these files differ from what tools/make_art.py writes "
              "(run python3 tools/make_art.py and commit them):", file=sys.stderr)
        for path in changed:
            print("    " + os.path.relpath(path, ROOT), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
