"""The field layouts of levels 6 to 67: floors, the fixed connections, the storehouse, the shop
with its queue and the buyers' arrows, written to media/levels/<name>.inc; and the places
(slots) where a level puts its beds, wells, buildings, its rope for sale, its thieves and its
animated pieces, found here once per layout.

The places keep every object clear of the HUD and of each other where the mouse picks them:
each hover area (the level loader's, as the level tool checks them) lies between the HUD's top
bar (y 0-44) and the bottom bar's tab strip (y 635 on), no two overlap, and no connection's
column (its rope cells, which the rope takes the mouse on before any object) crosses one; a
building's picture, taller than its hover area, stays below the top bar too, and it meets no
picture of an object on another floor (the field draws its objects in no order of depth, so a
roof under the shop covered its counter): where the floor above stands close, the building
moves to columns clear of it, and a layout may name the floors of each building in turn to keep
one within reach before the level's rope is bought. The pieces stand
in the air where no object and no floor hides them. The level tool and the level rectangles
test check the result against the objects' own code.
"""

TOP_BAR = 44  # media/panel.gui: TopInfo, 1024 x 44
BOTTOM_BAR = 635  # the bottom bar's tab strip (y 635-675) and the bar below it
WIDTH = 1024
BUILDING_HEIGHT = 160  # a building's roof and chimney above its floor line
PIECE_LIFT = 105  # the field draws a piece's picture this far above the y of the level file


def floor_y(row):
    return row * 24 + 40


# Hover areas (left, top, right, bottom) by object, as the level tool's Rects() has them.
def area(kind, column, row):
    x, y = column * 64, floor_y(row)
    if kind == "storehouse":
        return [(x, y - 140, x + 120, y + 20)]
    if kind == "shop":
        return [(x - 13, y - 180, x + 127, y + 10), (x - 98, y - 120, x - 14, y + 10), (x + 128, y - 120, x + 212, y + 10)]
    if kind == "well":
        return [(x - 20, y - 80, x + 98, y + 45)]
    if kind == "garden":
        return [(x - 10, y - 90, x + 138, y + 45)]
    if kind == "building":
        return [(x + 32, y - 103, x + 232, y + 45)]
    if kind == "board":  # a rope for sale's price board, at the connection's top cell
        return [(x, y - 62, x + 74, y + 28)]
    raise ValueError(kind)


# What an object draws (left, top, right, bottom), measured on the headless renderer: a building's
# picture rises well above its hover area, a bed's soil and a storehouse's front reach below the
# floor line. The storehouse's left eave reaches 6 pixels further out, at a height where a
# building's roof on the floor below draws nothing (the level rectangles test compares pixels).
def picture(kind, column, row):
    x, y = column * 64, floor_y(row)
    return {"storehouse": (x - 64, y - 158, x + 126, y + 21), "shop": (x - 99, y - 180, x + 212, y + 10),
            "well": (x - 6, y - 69, x + 84, y + 15), "garden": (x - 32, y - 115, x + 158, y + 54),
            "building": (x, y - BUILDING_HEIGHT, x + 256, y + 24)}[kind]


WIDTHS = {"storehouse": 2, "shop": 2, "well": 1, "garden": 2, "building": 4}


def column_area(column, r1, r2, ladder):
    """The cells of a connection that take the mouse: its rope cells (a teleport's floor rows
    hold none)."""
    top, bottom = (r1 + 1, r2 - 1) if ladder == 4 else (r1, r2)
    return (column * 64, floor_y(top), column * 64 + 64, floor_y(bottom) + 24)


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def inside_play_area(rect):
    return rect[0] >= 0 and rect[2] <= WIDTH and rect[1] >= TOP_BAR and rect[3] <= BOTTOM_BAR


class Layout:
    """A layout's fixed part and the slots found for it.

    floors: (row, first column, last column), top floor first; connections: (column, top row,
    bottom row, ladder type 1..4); rope: the connection a level sells or has bought (column,
    top row, bottom row); store, shop: (column, row); queue: five cells, front first; arrows:
    the entrance and the exit; need: the most buildings, beds and wells its levels put down;
    prefer: per object kind, the floors (by row) tried in order and whether columns are tried
    from the right, or a list of these, one for each slot of the kind in turn (the last for the
    rest)."""

    def __init__(self, name, first, need, note, floors, connections, rope, store, shop, queue, arrows, prefer):
        self.name, self.first, self.note = name, first, note
        self.floors, self.connections, self.rope = floors, connections, rope
        self.store, self.shop, self.queue, self.arrows = store, shop, queue, arrows
        self.prefer = prefer
        self.need = dict(zip(("building", "garden", "well"), need))
        self.buildings, self.beds, self.wells, self.thieves, self.pieces = [], [], [], [], []
        self.place()

    # -- the fixed part --------------------------------------------------------------------

    def on_floor(self, column, row):
        return any(r == row and c1 <= column <= c2 for r, c1, c2 in self.floors)

    def include_text(self):
        lines = ["# Layout \"%s\" (levels from %d): %s" % (self.name, self.first, self.note),
                 "# Written by tools/levels/write_level_sources.py; the levels add beds, wells, buildings",
                 "# and the rope they sell."]
        bands = [8, 9, 10]
        for k, (row, c1, c2) in enumerate(self.floors):
            lines.append("floor %d %d %d" % (row, c1, c2))
            # The earth under a floor: the ground floor's band is the field's bottom.
            band = bands[-1] if k == len(self.floors) - 1 else bands[min(k, 1)]
            lines.append("tiles 0 %d %d %d %d %d" % (band, c1, row + 1, c2, row + 2))
        for c, r1, r2, t in self.connections:
            lines.append("connection %d %d %d %d" % (c, r1, r2, t))
        lines.append("storehouse %d %d" % self.store)
        lines.append("shop %d %d" % self.shop)
        lines.append("queue " + " ".join("%d %d" % cell for cell in self.queue))
        lines.append("arrow in %d %d" % self.arrows[0])
        lines.append("arrow out %d %d" % self.arrows[1])
        return "\n".join(lines) + "\n"

    # -- finding the slots -----------------------------------------------------------------

    def place(self):
        links = self.connections + [self.rope + (1,)]
        self.taken = {(c, r) for c, r1, r2, _ in links for r in range(r1, r2 + 1)}
        self.taken.update(self.queue + list(self.arrows))
        self.rects = [("column %d" % c, column_area(c, r1, r2, t)) for c, r1, r2, t in links]  # (what, rect)
        self.rects += [("board", a) for a in area("board", self.rope[0], self.rope[1])]
        self.pictures = []  # (kind, row, rect) of the objects placed
        fixed = list(self.queue) + list(self.arrows)
        for kind, (c, r) in (("storehouse", self.store), ("shop", self.shop)):
            fixed += [(c, r), (c + 1, r)]
            for rect in area(kind, c, r):
                if not inside_play_area(rect) or any(overlaps(rect, other) for _, other in self.rects):
                    raise SystemExit("layout %s: the %s meets the HUD or a connection" % (self.name, kind))
            self.occupy(kind, c, r)
        cells = [(c, r) for c, r1, r2, _ in links for r in range(r1, r2 + 1)]
        if len(set(fixed + cells)) != len(fixed) + len(cells):
            raise SystemExit("layout %s: two fixed things share a cell" % self.name)
        # Buildings first, then beds and wells by turns; the first solution of a search in the
        # layout's order of preference.
        order = ["building"] * self.need["building"]
        beds, wells = self.need["garden"], self.need["well"]
        while beds or wells:
            if beds:
                order.append("garden")
                beds -= 1
            if wells and (beds % 2 == 0 or not beds):
                order.append("well")
                wells -= 1
        self.budget = 400000
        if not self.search(order, 0):
            raise SystemExit("layout %s: no places for %s" % (self.name, order))
        self.find_thieves()
        self.find_pieces()

    def cells(self, kind, c, r):
        cells = [(c + k, r) for k in range(WIDTHS[kind])]
        # The worker-ready mark above a bed's right cell and a building's fourth.
        if kind in ("garden", "building"):
            cells.append((c + WIDTHS[kind] - 1, r - 1))
        return cells

    def fits(self, kind, c, r):
        body = [(c + k, r) for k in range(WIDTHS[kind])]
        if not all(self.on_floor(*cell) for cell in body):
            return False
        if any(cell in self.taken for cell in self.cells(kind, c, r)):
            return False
        if kind == "garden":
            # The gardener rests beside the bed, on the floor.
            rest = c + 2 if c + 1 < 8 else c - 1
            if not self.on_floor(rest, r):
                return False
        # A building's picture (its roof and chimney) stands 160 pixels above its floor line.
        if kind == "building" and floor_y(r) - BUILDING_HEIGHT < TOP_BAR:
            return False
        for rect in area(kind, c, r):
            if not inside_play_area(rect) or any(overlaps(rect, other) for _, other in self.rects):
                return False
        # The field draws its objects in no order of depth: a building's picture must not reach
        # into the picture of an object on another floor, nor another object's into a building's.
        mine = picture(kind, c, r)
        for other_kind, row, other in self.pictures:
            if row != r and "building" in (kind, other_kind) and overlaps(mine, other):
                return False
        return True

    def occupy(self, kind, c, r):
        for cell in self.cells(kind, c, r):
            self.taken.add(cell)
        self.rects += [(kind, rect) for rect in area(kind, c, r)]
        self.pictures.append((kind, r, picture(kind, c, r)))

    def candidates(self, kind, slot):
        prefer = self.prefer[kind]
        rows, from_right = prefer[min(slot, len(prefer) - 1)] if isinstance(prefer, list) else prefer
        for row in rows:
            columns = list(range(16))
            if from_right:
                columns.reverse()
            for c in columns:
                if self.fits(kind, c, row):
                    yield (c, row)

    def search(self, order, k):
        if k == len(order):
            return True
        kind = order[k]
        slots = {"building": self.buildings, "garden": self.beds, "well": self.wells}[kind]
        for slot in list(self.candidates(kind, len(slots))):
            self.budget -= 1
            if self.budget < 0:
                return False
            saved = (set(self.taken), len(self.rects), len(self.pictures))
            self.occupy(kind, *slot)
            slots.append(slot)
            if self.search(order, k + 1):
                return True
            slots.pop()
            self.taken, self.rects, self.pictures = saved[0], self.rects[:saved[1]], self.pictures[:saved[2]]
        return False

    def find_thieves(self):
        """Three start cells on free floor cells, each on another floor where there are three
        floors with room: the lowest floor first."""
        free = {}
        for row, c1, c2 in self.floors:
            free.setdefault(row, [])
            free[row] += [(c, row) for c in range(c1, c2 + 1) if (c, row) not in self.taken]
        rows = [r for r in reversed(sorted(free)) if free[r]]
        picks = []
        for k in range(3):
            cells = [cell for cell in free[rows[k % len(rows)]] if cell not in picks]
            picks.append(cells[len(cells) // 2])
        self.thieves = picks

    def find_pieces(self):
        """A bird (64 x 64) and a banner (128 x 64), whose pictures the field draws 105 above the
        y the file gives: the bird in the air, the banner standing on a floor; both clear of
        every object, connection and floor (with its earth band), and of the buyers' portraits
        under the top bar's left end."""
        blocked = [rect for _, rect in self.rects] + [(0, 0, 128, 90)]
        for row, c1, c2 in self.floors:
            blocked.append((c1 * 64, floor_y(row) - 4, (c2 + 1) * 64, floor_y(row) + 72))
        for name, width in (("bird", 64), ("banner", 128)):
            found = None
            # The bird flies anywhere in the air; the banner's pole stands on a floor (the foot of
            # its picture on the floor line), the highest floor with room first.
            if name == "bird":
                tops = list(range(TOP_BAR + 8, BOTTOM_BAR - 64, 8))
            else:
                tops = [floor_y(row) - 64 for row, _, _ in sorted(self.floors) if floor_y(row) - 64 >= TOP_BAR + 8]
            for y in tops:
                for x in range(24, WIDTH - width - 24, 8):
                    rect = (x, y, x + width, y + 64)
                    clear = rect if name == "bird" else (x, y, x + width, y + 60)
                    if not any(overlaps(clear, b) for b in blocked):
                        found = rect
                        break
                if found:
                    break
            if found is None:
                raise SystemExit("layout %s: no room in the air for the %s" % (self.name, name))
            blocked.append((found[0] - 64, found[1] - 8, found[2] + 64, found[3] + 8))
            self.pieces.append((name, found[0], found[1] + PIECE_LIFT))

def q(row, *columns):
    return [(c, row) for c in columns]


T, U, G = 7, 14, 22  # the three floors' rows where a layout has three
LAYOUTS = [
    Layout("meadow", 6, (2, 2, 1), "two long floors joined only by the rope the level sells or has bought",
           floors=[(12, 0, 15), (22, 0, 15)], connections=[], rope=(3, 12, 22),
           store=(1, 22), shop=(6, 22), queue=q(22, 8, 9, 10, 11, 12), arrows=((15, 22), (0, 22)),
           prefer={"building": ([12], False), "garden": ([12, 22], True), "well": ([12, 22], False)}),
    Layout("orchard", 9, (2, 2, 1), "the storehouse on the upper floor, the buyers come from the left",
           floors=[(12, 0, 15), (22, 0, 15)], connections=[], rope=(14, 12, 22),
           store=(0, 12), shop=(6, 22), queue=q(22, 5, 4, 3, 2, 1), arrows=((0, 22), (15, 22)),
           prefer={"building": ([12, 22], True), "garden": ([12, 22], False), "well": ([22, 12], True)}),
    Layout("hillside", 11, (3, 2, 1), "the shop on the middle floor: buyers climb a rope from the ground",
           floors=[(T, 0, 15), (U, 0, 15), (G, 0, 15)], connections=[(13, U, G, 1)], rope=(14, T, U),
           store=(0, G), shop=(9, U), queue=q(U, 8, 7, 6, 5, 4), arrows=((15, G), (14, G)),
           prefer={"building": ([G, T], True), "garden": ([U, T, G], False), "well": ([T, G, U], True)}),
    Layout("three_decks", 15, (3, 3, 1), "three full floors, buyers on the ground floor",
           floors=[(T, 0, 15), (U, 0, 15), (G, 0, 15)], connections=[(3, U, G, 3)], rope=(14, T, U),
           store=(1, G), shop=(6, G), queue=q(G, 8, 9, 10, 11, 12), arrows=((15, G), (0, G)),
           prefer={"building": ([T], False), "garden": ([U, T, G], True), "well": ([U, G], False)}),
    Layout("long_ladder", 20, (3, 3, 1), "a short middle floor and a ladder from the top floor to the ground",
           floors=[(T, 0, 15), (U, 0, 10), (G, 0, 15)], connections=[(15, T, G, 3)], rope=(0, U, G),
           store=(1, G), shop=(6, G), queue=q(G, 8, 9, 10, 11, 12), arrows=((14, G), (3, G)),
           prefer={"building": ([T], False), "garden": ([U, T, G], False), "well": ([G, U, T], True)}),
    Layout("river_steps", 24, (3, 3, 2), "buyers come in on the middle floor and climb down to the shop",
           floors=[(T, 0, 15), (U, 0, 15), (G, 0, 15)], connections=[(14, U, G, 3)], rope=(0, T, U),
           store=(3, G), shop=(7, G), queue=q(G, 9, 10, 11, 12, 13), arrows=((15, U), (13, U)),
           prefer={"building": ([T], False), "garden": ([U, T], False), "well": ([G, U, T], False)}),
    Layout("ladder_yard", 28, (3, 3, 2), "the shop up a rope ladder, which some buyers will not climb",
           floors=[(7, 0, 15), (16, 0, 15), (G, 0, 15)], connections=[(14, 16, G, 2)], rope=(0, 7, 16),
           store=(1, G), shop=(7, 16), queue=q(16, 6, 5, 4, 3, 2), arrows=((13, G), (11, G)),
           prefer={"building": [([7], True), ([7], True), ([16, G], False)], "garden": ([G, 16, 7], False),
                   "well": ([16, G, 7], False)}),
    Layout("high_market", 41, (3, 4, 2), "the shop on the middle floor up a wooden ladder that some buyers refuse",
           floors=[(7, 0, 15), (17, 0, 15), (G, 0, 15)], connections=[(0, 17, G, 3)], rope=(1, 7, 17),
           store=(12, 17), shop=(8, 17), queue=q(17, 7, 6, 5, 4, 3), arrows=((1, G), (3, G)),
           prefer={"building": ([7, G], True), "garden": ([G, 17, 7], True), "well": ([17, G, 7], True)}),
    Layout("sky_gate", 50, (3, 4, 2), "buyers arrive on the top floor and ride a teleport down to the shop",
           floors=[(7, 0, 15), (17, 0, 15), (G, 0, 15)], connections=[(0, 7, 17, 4)], rope=(14, 17, G),
           store=(12, 17), shop=(3, 17), queue=q(17, 5, 6, 7, 8, 9), arrows=((15, 7), (13, 7)),
           prefer={"building": ([7, G], False), "garden": ([G, 17, 7], False), "well": ([17, G, 7], False)}),
    Layout("summit", 58, (3, 4, 2), "a teleport from the top floor to the ground, the shop up a ladder some buyers refuse",
           floors=[(7, 0, 15), (17, 0, 15), (G, 0, 15)], connections=[(15, 17, G, 3), (0, 7, G, 4)], rope=(14, 7, 17),
           store=(12, 17), shop=(3, 17), queue=q(17, 5, 6, 7, 8, 9), arrows=((14, G), (12, G)),
           prefer={"building": ([7, G], False), "garden": ([G, 17, 7], False), "well": ([17, G, 7], False)}),
]


def layout_of(level):
    chosen = None
    for layout in LAYOUTS:
        if layout.first <= level:
            chosen = layout
    return chosen


if __name__ == "__main__":
    for layout in LAYOUTS:
        print(layout.name, "buildings", layout.buildings, "beds", layout.beds, "wells", layout.wells,
              "thieves", layout.thieves, "pieces", layout.pieces)
