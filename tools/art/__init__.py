"""The art generator behind tools/make_art.py, one module per kind of art.

Each kind module draws its SVGs and writes the templates and animator
controllers that use them, all from one build(out):

    pieces        the coloured pieces and their faces
    specials      special pieces, the rotor's flights, goal icons of specials
    obstacles     blockers, waffles and cages
    collectibles  the collectible toys and their way out
    tiles         board floors and their borders
    effects       effect art, controllers and templates
    map, ui       the map screen, and the popups and screens of the road to the board
    popups        the board's popups (goals at the level start, no move left)
    switches      the settings' slide switches and the reminders switch
    icon          the game's icon for the desktop's menu

They share:

    core          colours, the SVG writer, geometry helpers, the six piece
                  colours and their shapes, and the output writer (Out)
    emblems       marks and small drawings used by more than one kind
    templates     animator-controller and template helpers, resource folders
    layout        UI objects written as data (rectangles, images, labels, buttons)

A new kind of art is a new module with a build(out), listed in KINDS in
tools/make_art.py. Every build must be deterministic (no clock, no unseeded
random numbers), so the committed files match what the generator writes and
CI can check them.
"""
