"""One level's routine for the playthrough script, from the level's source file.

make_playthrough imports this module and calls level_routine() once for every play of a level
(a first play or a replay). Contract:

- The lines run with the mark at the frame after the level's tasks window has been closed
  (the log's "window 16 shown" after its OK), the level running with the HUD holding the input.
- They end with the mark at the frame after "window 2 shown" (the statistics window); the frame
  clicks the statistics window through and goes back to the map.
- They are lines of brindlewick-headless's input script (`+N`, `wait`, `repeat until` … `end`,
  `shot`), with no top-level `on` blocks: the frame owns those.
- `first_play` tells a level's first play from a replay (the first plays of some levels run the
  tutorial's tips, which the frame clicks through where it knows them).

The routine reads the level source (and the files it includes): its beds, wells, buildings,
ropes for sale, goals and the storehouse window's goods. It buys the sites the goal product's
chain needs, the beds for sale with their gardeners and the storehouse's upgrades, then repeats one round until the statistics window
shows: everything stored onto the shelves, the goods the level cannot make bought, every
building of the chain ordered, the crops ordered at the beds, water, and clicks on every place
thieves steal at, where a thief is caged and his falling bag taken. The round never waits on a
worker: what thieves take or the shelves sell too early is made again in a later round.

Screen places follow the level loader: a cell (c, r) stands at x = 64 c, y = 24 r + 40 (its
floor line); the HUD's bottom bar and the storehouse window are those of media/panel.gui and
media/storeshop.gui.
"""
import pathlib
import re

# Building kinds: name -> (product, raw goods), as the level tool knows them.
KINDS = {
    "mill": (98, [88]), "juicer": (89, [84]), "tomatob": (92, [85]), "roaster": (115, [114, 95]),
    "confectionery": (122, [110, 118]), "bakery": (104, [110]), "oilb": (95, [87]),
    "sandwichb": (119, [115, 104]), "doughb": (110, [98, 113]), "packing": (101, [86]),
    "friedpotatoes": (107, [101, 95]),
}
CROPS = ["carrot", "tomato", "potatoes", "sunflower", "wheat"]  # goods 84 .. 88
# The map shop's codes (the price table's) of the building kinds, the shop, its boxes and the rope.
KIND_CODES = {"mill": 26, "juicer": 30, "tomatob": 34, "roaster": 38, "confectionery": 42, "bakery": 46,
              "oilb": 50, "sandwichb": 54, "doughb": 58, "packing": 62, "friedpotatoes": 66}
SHOP_CODE, LEFT_BOX_CODE, RIGHT_BOX_CODE, ROPE_CODE = 17, 130, 131, 1
# What a player can do on a level besides winning it, as possible_actions() names them.
ACTIONS = ("building upgraded", "worker sold and hired", "gardener dismissed and hired", "shop upgraded",
           "left box upgraded", "right box upgraded", "rope to stairs", "rope to teleport", "bag on the ground")
# The level file's goods numbers 1..20.
FILE_GOODS = [84, 85, 86, 87, 88, 89, 92, 95, 98, 101, 104, 107, 110, 113, 114, 115, 118, 119, 122, 125]

MEDIA = pathlib.Path(__file__).resolve().parents[2] / "media"


def _numbers(text):
    return [int(v) for v in re.findall(r"-?\d+", text)]


def _call(text, helper, name):
    """The numbers of the file's call helper("name", …) (a quoted caption after the name skipped)."""
    m = re.search(helper + r'\("' + re.escape(name) + r'"(?:, "[^"]*")?((?:, -?\d+)+)', text)
    if m is None:
        raise SystemExit(f"routine: no {helper}(\"{name}\", …) in the window files")
    return _numbers(m.group(1))


def _size(text, helper):
    """The width and height of the pictures a helper's buttons are drawn with."""
    m = re.search(r"local function " + helper + r"\(.*?Normal = \{ (\d+), (\d+), (\d+), (\d+) \}", text, re.S)
    left, top, right, bottom = (int(g) for g in m.groups())
    return right - left, bottom - top


# The HUD's bottom bar (media/panel.gui): its buttons' centres.
_PANEL = (MEDIA / "panel.gui").read_text()
_WIDE = _size(_PANEL, "button")
_NARROW = _size(_PANEL, "gardenButton")


def _wide(name):
    x, y = _call(_PANEL, "button", name)[:2]
    return x + _WIDE[0] // 2, y + _WIDE[1] // 2


BUY_BUTTON = _wide("TABGARDEN_BUY")  # a bed's, a site's buy button; a gardener's hire
ROPE_BUY = _wide("TABROPE_BUY")
UPGRADE_BUTTON = _wide("STOREHOUSE_UPGRADE")  # the selected object's upgrade
BUTTONS_Y = BUY_BUTTON[1]
# The building's orders are wide buttons on the bar's row, the well's narrow ones.
BUILDING_TASK_X = [_call(_PANEL, "buildingTask", "BUILDING_TASK%d" % k)[0] + _WIDE[0] // 2 for k in (1, 2, 3)]
WELL_TASK = (_call(_PANEL, "waterTask", "WAT_TASK1")[0] + _NARROW[0] // 2, BUTTONS_Y)
# Crop k (carrot .. wheat). The orders of the fourth and fifth crops lie under the gardener's
# dismissal button, which a click meant for the bed gets when the bed's gardener stands in
# front of it: those two are clicked at their ends, clear of it.
_m = re.search(r'gardenButton\("GARDEN_TASK" \.\. k, (\d+) \+ \(k - 1\) \* (\d+)', _PANEL)
_left = [int(_m.group(1)) + int(_m.group(2)) * k for k in range(5)]
GARDEN_TASK_X = [x + _NARROW[0] // 2 for x in _left[:3]] + [_left[3] + 15, _left[4] + _NARROW[0] - 8]
WORKER_TAB = (274, 655)  # the second tab of the bar's strip (x 188-360, y 635-675): the worker page
# The worker pages: a building's worker (PanelWorker, at y 660) and a bed's gardener (at y 675),
# whose buttons are placed from their page's top; hire is the buy button's place.
_m = re.search(r'workerButton\("CHAR_SALE", (\d+), (\d+)\)', _PANEL)
WORKER_SALE = (int(_m.group(1)) + _WIDE[0] // 2, int(_m.group(2)) + _WIDE[1] // 2)
_m = re.search(r'iconButton\("CHAR_SALE", (\d+), (\d+)', _PANEL)
GARDENER_DISMISS = (int(_m.group(1)) + _WIDE[0] // 2, 675 + int(_m.group(2)) + _WIDE[1] // 2)
# A sale or a dismissal runs its strip for about three seconds (1 / 0.33 s) before it is done.
SALE_FRAMES = 90

# The storehouse window (media/storeshop.gui).
_STORE = (MEDIA / "storeshop.gui").read_text()
_m = re.search(r"local y = (\d+) \+ (\d+) \* \(n - 1\)", _STORE)
_ROW_TOP, ROW_DY = int(_m.group(1)), int(_m.group(2))
_m = re.search(r'button\(n \.\. "_one", "[^"]*", (\d+), y, (\d+), (\d+)', _STORE)
_x_one, _w, _h = (int(g) for g in _m.groups())
_x_all = _numbers(re.search(r'button\(n \.\. "_all", "[^"]*", (\d+), y', _STORE).group(0))[0]
ROW_ALL_X, ROW_Y0 = _x_all + _w // 2, _ROW_TOP + _h // 2
# The buy page moves each row's "+1" right into the place of the "all" it hides.
ROW_ONE_BUY_X = ROW_ALL_X
SALE_ROWS = 7  # more kinds than a level's chain and crops store; an eighth row would lie on the
# statistics window's achievements link
_BIG = _numbers(re.search(r"local function big\(name, caption, x, y\)\s*return button\(name, caption, x, y, (\d+), (\d+)",
                          _STORE).group(0))[-2:]
_ok = _call(_STORE, "big", "StoreShop_OK")
WINDOW_OK = (_ok[0] + _BIG[0] // 2, _ok[1] + _BIG[1] // 2)
_tab = _numbers(re.search(r'Caption = "STORESHOP_TITLE_STOREHOUSE",\s*TextArea = \{[^}]*\}', _STORE).group(0))
TAB_BUY = ((_tab[0] + _tab[2]) // 2, (_tab[1] + _tab[3]) // 2)
# Inside the buy question's OK at its right end, clear of every row button.
_q = _numbers(re.search(r"local function question.*?Pos = \{ (\d+), (\d+) \}", _STORE, re.S).group(0))[-2:]
_yes = _numbers(re.search(r"big\(ok, \"[^\"]*\", (\d+), (\d+)\)", _STORE).group(0))
QUESTION_OK = (_q[0] + _yes[0] + _BIG[0] - 32, _q[1] + _yes[1] + _BIG[1] // 2)
# Cancel closes the window when OK is disabled (nothing marked); its place is clear of the
# HUD's buttons, so after an OK that closed the window it clicks nothing.
WINDOW_CANCEL = (860, 700)
REST = (800, 250)  # a place that clicks nothing: the sky above the top floor's right end
# The statistics window's OK (media/levelstatistics.lua): a round goes on to its end after the
# window shows, and a click there would leave for the map and land the round's next clicks on
# the map's stones.
_STATS = (MEDIA / "levelstatistics.lua").read_text()
_wx, _wy = _numbers(re.search(r"^    Pos = \{ (-?\d+), (-?\d+) \}", _STATS, re.M).group(0))
_ok = _numbers(re.search(r'Name = "LEV_STAT_OK_BUTTON"[^\n]*Pos = \{ (-?\d+), (-?\d+) \},\s*\n\s*'
                         r'Normal = \{ (-?\d+), (-?\d+), (-?\d+), (-?\d+) \}', _STATS).group(0))
STATS_OK = (_wx + _ok[0], _wy + _ok[1], _wx + _ok[0] + _ok[4] - _ok[2], _wy + _ok[1] + _ok[5] - _ok[3])


class Level:
    def __init__(self):
        self.number = 0
        self.goals = []  # (goods name or code, count)
        self.store_goods = []  # goods codes
        self.gardens = []  # (column, row, level or None for sale)
        self.wells = []
        self.buildings = []  # (kind, column, row, level or None for sale)
        self.ropes_for_sale = []  # (column, top row)
        self.connections = []  # bought ones: (column, top row, bottom row, type 1..4)
        self.worker_gardens = []  # (column, row) of the beds whose gardener starts in play
        self.worker_buildings = []  # (kind, column, row) of the buildings whose worker starts in play
        self.thieves = 0
        self.floors = []  # (row, first column, last column)
        self.spans = []  # every connection's cells: (column, top row, bottom row)
        self.storehouse = None
        self.storehouse_side = None
        self.shop = None


def read_level(path, level=None):
    path = pathlib.Path(path)
    level = level if level is not None else Level()
    for raw in path.read_text().splitlines():
        words = raw.split("#", 1)[0].split()
        if not words:
            continue
        word, args = words[0], words[1:]
        if word == "level":
            level.number = int(args[0])
        elif word == "goal":
            level.goals.append((args[0].lower(), int(args[1])))
        elif word == "storegoods":
            for token in args:
                level.store_goods.append(goods_code(token))
        elif word == "garden":
            level.gardens.append((int(args[0]), int(args[1]), None if args[2] == "sale" else int(args[2])))
            if "worker" in args[3:]:
                level.worker_gardens.append((int(args[0]), int(args[1])))
        elif word == "well":
            level.wells.append((int(args[0]), int(args[1])))
        elif word == "building":
            level.buildings.append((args[0].lower(), int(args[1]), int(args[2]),
                                    None if args[3] == "sale" else int(args[3])))
            if "worker" in args[4:]:
                level.worker_buildings.append((args[0].lower(), int(args[1]), int(args[2])))
        elif word == "floor":
            level.floors.append(tuple(int(a) for a in args[:3]))
        elif word == "connection":
            column, top, bottom = (int(a) for a in args[:3])
            level.spans.append((column, top, bottom))
            if args[3] == "sale":
                level.ropes_for_sale.append((column, top))
            else:
                level.connections.append((column, top, bottom, int(args[3])))
        elif word == "thief":
            level.thieves += 1
        elif word == "storehouse":
            level.storehouse = (int(args[0]), int(args[1]))
            level.storehouse_side = int(args[args.index("side") + 1]) if "side" in args else None
        elif word == "shop":
            level.shop = (int(args[0]), int(args[1]))
        elif word == "include":
            read_level(path.parent / args[0], level)
    return level


def goods_code(token):
    token = token.lower()
    if token in CROPS:
        return 84 + CROPS.index(token)
    if token in KINDS:
        return KINDS[token][0]
    return FILE_GOODS[int(token) - 1]


def plan(level):
    """What the level needs: the buildings of the goal products' chains (in the order their
    products are needed), the crops to grow and the goods to buy in the storehouse window."""
    made_by = {KINDS[kind][0]: kind for kind, _, _, _ in level.buildings}
    chain, crops, buy = [], [], []

    def need(goods):
        if 84 <= goods <= 88:
            if goods not in crops:
                crops.append(goods)
        elif goods in made_by:
            kind = made_by[goods]
            if kind in chain:
                return
            for raw in KINDS[kind][1]:
                need(raw)
            chain.append(kind)
        elif goods in level.store_goods:
            if goods not in buy:
                buy.append(goods)
        else:
            raise ValueError("level %d cannot get goods %d" % (level.number, goods))

    for name, _ in level.goals:
        if name != "money":
            need(goods_code(name))
    return chain, crops, buy


def possible_actions(level, shop):
    """The actions of ACTIONS the level allows, each with what it works on. `shop` maps a map-shop
    code to the upgrade bought there (absent: not bought); an object is raised only as far as the
    map shop has opened its kind."""
    found = {}
    for kind, column, row, start in level.buildings:
        if start is not None and start < shop.get(KIND_CODES[kind], -1):
            found.setdefault("building upgraded", (column, row))
            break
    if level.worker_buildings:
        # A building off the goal's chain loses nothing while its worker is away.
        chain = plan(level)[0]
        spare = [b for b in level.worker_buildings if b[0] not in chain] or level.worker_buildings
        found["worker sold and hired"] = spare[0][1:]
    if level.worker_gardens:
        found["gardener dismissed and hired"] = level.worker_gardens[0]
    if level.shop is not None:
        for action, code in (("shop upgraded", SHOP_CODE), ("left box upgraded", LEFT_BOX_CODE),
                             ("right box upgraded", RIGHT_BOX_CODE)):
            if shop.get(code, -1) >= 1:
                found[action] = level.shop
    # A connection of type t is raised to t + 1 while the map shop's rope upgrade is t or more:
    # a rope (1) to stairs (2), and on to the teleport (4).
    for column, top, bottom, kind in level.connections:
        if kind == 1 and shop.get(ROPE_CODE, -1) >= 1:
            found.setdefault("rope to stairs", (column, top, bottom))
        if kind <= 3 and shop.get(ROPE_CODE, -1) >= 3:
            found.setdefault("rope to teleport", (column, top, bottom))
    if level.thieves:
        found["bag on the ground"] = True
    return found


def click(x, y, lines, before=2):
    lines.append("+%d move %d %d" % (before, x, y))
    lines.append("+2 press left")
    lines.append("+2 release left")


# Objects are clicked below their floor line (their order marks), where no character stands
# in front of them: a click on a gardener or a worker selects the character instead.
def garden_place(column, row):
    return (column + 1) * 64, row * 24 + 40 + 20


def well_place(column, row):
    return column * 64 + 32, row * 24 + 40 + 20


def building_place(column, row):
    return (column + 3) * 64 - 60, row * 24 + 40 + 20


def rope_place(column, row):
    return column * 64 + 37, row * 24 + 40 - 17


def connection_place(column, top, bottom):
    """A bought connection takes the clicks on its cells: the one two rows under its top (in the
    earth below the upper floor, where nothing stands), or one row under it on a short one."""
    row = top + 2 if top + 2 < bottom else top + 1
    return column * 64 + 32, row * 24 + 40 + 12


def storehouse_place(column, row):
    return column * 64 + 56, row * 24 + 40 + 10


# The shop (two cells from its column) and its display boxes left and right of it: the
# horizontal spans of their hover areas from the shop's left edge.
SHOP_SPANS = {"shop upgraded": (-13, 127), "left box upgraded": (-98, -14), "right box upgraded": (128, 212)}


class Routine:
    def __init__(self, level):
        self.level = level
        self.chain, self.crops, self.buy = plan(level)
        # Every bed: those for sale are bought, with their gardeners, first.
        self.beds = list(level.gardens)
        self.goal_crops = [(goods_code(name), count) for name, count in level.goals
                           if name != "money" and goods_code(name) <= 88]
        self.raw_crops = [c for c in self.crops if c not in [g for g, _ in self.goal_crops]
                          or self.feeds_chain(c)]

    def feeds_chain(self, crop):
        return any(crop in KINDS[kind][1] for kind in self.chain)

    def buy_sites(self, lines):
        level = self.level
        sites = [b for b in level.buildings if b[0] in self.chain and b[3] is None]
        if self.chain:
            for column, row in level.ropes_for_sale:
                click(*rope_place(column, row), lines, before=5)
                click(*ROPE_BUY, lines, before=5)
        for kind, column, row, _ in sites:
            click(*building_place(column, row), lines, before=5)
            click(*BUY_BUTTON, lines, before=5)
        # The storehouse's upgrades, as far as the map shop has opened them.
        click(*storehouse_place(*level.storehouse), lines, before=5)
        for _ in range(3):
            click(*UPGRADE_BUTTON, lines, before=10)
        # Last the beds for sale and their gardeners: the gardener's page stays on the panel.
        for column, row, level_or_sale in level.gardens:
            if level_or_sale is None:
                click(*garden_place(column, row), lines, before=5)
                click(*BUY_BUTTON, lines, before=5)
                click(*garden_place(column, row), lines, before=20)
                click(*WORKER_TAB, lines, before=10)
                click(*BUY_BUTTON, lines, before=10)
        lines.append("+20 move %d %d" % REST)

    def order_crop(self, crop, bed, lines):
        column, row, _ = self.beds[bed % len(self.beds)]
        click(*garden_place(column, row), lines)
        click(GARDEN_TASK_X[crop - 84], BUTTONS_Y, lines)

    def bed_crops(self, bed, crops):
        """The crops of `crops` that bed number `bed` grows: a bed of level n grows the first
        n + 1 crops, and a bed bought on the level starts at level 0 (carrots)."""
        level = self.beds[bed][2] or 0
        return [c for c in crops if c - 84 <= level]

    def bed_orders(self, crops, shift):
        """Each bed's crop in part `shift` of a round: the crops it grows in turn."""
        orders = []
        for k in range(len(self.beds)):
            grown = self.bed_crops(k, crops)
            if grown:
                orders.append((k, grown[(k + shift) % len(grown)]))
        return orders

    def water(self, lines):
        for column, row in self.level.wells:
            click(*well_place(column, row), lines)
            click(*WELL_TASK, lines)

    def thief_spots(self):
        """Where thieves stand to steal: beside the storehouse, at the shop's sides, on the
        beds' plants and rest cells and beside the wells; a place a thief's body covers."""
        return [(64 * c + 32, 24 * r + 40 - 30) for c, r in self.thief_cells()]

    def landing_row(self, column, row):
        """The floor row a bag dropped on (column, row) comes down on: the first floor from that
        row down with ground in the column, through the cells of connections."""
        for r in sorted(f[0] for f in self.level.floors if f[1] <= column <= f[2] and f[0] >= row):
            if not any(c == column and top <= r <= bottom for c, top, bottom in self.level.spans):
                return r
        return None

    def thief_cells(self):
        level = self.level
        cells = []
        c, r = level.storehouse
        mirrored = level.storehouse_side == 1 or (level.storehouse_side is None and c >= 8)
        cells += [(c, r), (c - 1 if mirrored else c + 2, r)]
        c, r = level.shop
        cells += [(c - 2, r), (c + 3, r)]
        for c, r, _ in level.gardens:
            cells += [(c, r), (c + 1, r)]
        for c, r in level.wells:
            cells.append((c + 1, r))
        # A click at the statistics window's OK would leave for the map mid-round.
        left, top, right, bottom = STATS_OK
        return [(c, r) for c, r in cells if 0 <= c <= 15
                and not (left <= 64 * c + 32 <= right and top <= 24 * r + 10 <= bottom)]

    def catch_thieves(self, lines, clicks=12):
        """Clicks quickly on every place thieves steal at: a thief there is caged, and the bag
        he drops falls past the pointer, which takes it."""
        for x, y in self.thief_spots():
            lines.append("+2 move %d %d" % (x, y))
            for _ in range(clicks):
                lines.append("+1 press left")
                lines.append("+1 release left")

    def catch_thieves_landed(self, lines):
        """As catch_thieves, but the bag is taken once it has landed: six clicks close a cage
        (a click tightens it 0.7 of its three frames, less 0.1 a frame), and a bag cannot be
        taken while it rises (0.47 s), so those after the catch miss it; once it has come down
        (1.5 s at most, through a connection's cells to the floor below) the pointer clicks where
        it lies, on either side of the thief's middle (a bag is 60 pixels wide). The bag stands
        in the column left of the thief's feet or in theirs, by a pixel or two."""
        for column, row in self.thief_cells():
            x, y = 64 * column + 32, 24 * row + 40 - 30
            lines.append("+2 move %d %d" % (x, y))
            for _ in range(6):
                lines.append("+1 press left")
                lines.append("+1 release left")
            lines.append("+1 move %d %d" % REST)
            floors = {self.landing_row(c, row) for c in (column - 1, column)} - {None}
            first = 30
            for landed in sorted(floors):
                for dx in (-16, 16):
                    click(x + dx, 24 * landed + 40 - 4, lines, before=first)
                    first = 2

    def clear_place(self, shop, left, right):
        """A point of the shop's floor line between `left` and `right` pixels from the shop's
        left edge (its hover area) in a column no connection runs through: a connection's cells
        take the clicks first."""
        column, row = shop
        y = row * 24 + 40 + 5
        for dx in range(left + 6, right - 5, 8):
            x = column * 64 + dx
            if not any(c == x // 64 and top <= row <= bottom for c, top, bottom in self.level.spans):
                return x, y
        return column * 64 + (left + right) // 2, y

    def extras_once(self, extras, lines):
        """The extras done once at the start: a worker sold and hired back (or a gardener
        dismissed and hired back) as soon as the sale's strip has run."""
        for action, place, sale in (("worker sold and hired", building_place, WORKER_SALE),
                                    ("gardener dismissed and hired", garden_place, GARDENER_DISMISS)):
            if action not in extras:
                continue
            for button in (sale, BUY_BUTTON):
                click(*place(*extras[action]), lines, before=5)
                click(*WORKER_TAB, lines, before=10)
                click(*button, lines, before=10)
                lines.append("+%d move %d %d" % (SALE_FRAMES, REST[0], REST[1]))

    def extras_round(self, extras, lines):
        """The extras tried every round until the money allows them: the upgrades of a building,
        the shop or a box, a connection (three times, as far as the map shop allows)."""
        if not set(extras) & {"building upgraded", "rope to stairs", "rope to teleport", *SHOP_SPANS}:
            return
        if "building upgraded" in extras:
            click(*building_place(*extras["building upgraded"]), lines)
            click(*UPGRADE_BUTTON, lines, before=6)
        for action, (left, right) in SHOP_SPANS.items():
            if action in extras:
                click(*self.clear_place(extras[action], left, right), lines)
                click(*UPGRADE_BUTTON, lines, before=6)
        for action in ("rope to stairs", "rope to teleport"):
            if action in extras:
                click(*connection_place(*extras[action]), lines)
                for _ in range(1 if action == "rope to stairs" else 3):
                    click(*UPGRADE_BUTTON, lines, before=6)
        lines.append("+10 move %d %d" % REST)

    def order_products(self, lines):
        """One order at each building of the chain: the goal product's building takes its
        largest order (an upgraded building makes two or three from one set of raw goods),
        the others their first."""
        for kind, column, row, level in self.level.buildings:
            if kind in self.chain:
                task = self.final_variant() if kind == self.chain[-1] else 0
                click(*building_place(column, row), lines)
                click(BUILDING_TASK_X[task], BUTTONS_Y, lines)

    def final_variant(self):
        for kind, _, _, level in self.level.buildings:
            if kind == self.chain[-1]:
                return level or 0
        return 0

    def storehouse_window(self, lines, sell, buy, rows=None):
        """Opens the storehouse window; with `sell` puts everything stored on the shelves (or
        the first `rows` rows, the goods of the lowest codes), with `buy` buys one of each of
        the chain's goods the level cannot make."""
        click(*storehouse_place(*self.level.storehouse), lines)
        click(*BUY_BUTTON, lines)
        first = 10
        if sell:
            # The rows list the stored kinds by goods code, and a row whose goods are all marked
            # leaves the list. From the bottom up every row is marked once, and the dearest goods
            # (the products, whose codes follow their raw goods') take the shelves first.
            for n in reversed(range(SALE_ROWS if rows is None else rows)):
                click(ROW_ALL_X, ROW_Y0 + ROW_DY * n, lines, before=first)
                first = 2
        if buy and self.buy:
            click(*TAB_BUY, lines, before=first)
            click(*QUESTION_OK, lines, before=6)
            for goods in self.buy:
                n = sorted(set(self.level.store_goods)).index(goods)  # the page lists them by code
                click(ROW_ONE_BUY_X, ROW_Y0 + ROW_DY * n, lines, before=4)
            first = 2
        click(*WINDOW_OK, lines, before=first + 2)
        click(*WINDOW_CANCEL, lines, before=6)
        # The window slides away before the field takes clicks again.
        lines.append("+20 move %d %d" % REST)


def level_routine(level_source_path, first_play=True, extras=None):
    """Returns the script lines that play the level at level_source_path until it is won; with
    `extras` (from possible_actions()) it also does those actions on the way."""
    del first_play
    extras = extras or {}
    routine = Routine(read_level(level_source_path))
    level = routine.level
    lines = ["# Level %d: %s" % (level.number, ", ".join("%s %d" % g for g in level.goals))]
    if extras:
        lines.append("# Besides: " + ", ".join(extras) + ".")
    routine.extras_once(extras, lines)
    routine.buy_sites(lines)
    # Then the same round again and again until the statistics window shows, with no wait
    # that could run out on the way: whatever thieves take, or the shop sold too early, the
    # next round orders again. A round puts everything stored on the shelves and buys one set
    # of the goods the level cannot make; then it orders every building of the chain (a busy
    # building takes no second order, so nothing queues) and the crops, and watches the
    # thieves' places, with water between. The beds take the crops they grow in turn, shifted
    # by one bed each part of the round (a bed keeps the order it takes while it grows), so a
    # round has one part where every crop has a bed and one a crop otherwise. A chain of three
    # buildings has a round of two parts at least: a product made there may wait for another
    # (fried potatoes want chips and oil) longer than one part, and a sale would take it. The
    # later parts put only the first row on the shelves, the goods of the lowest code stored,
    # so that a small shop still sells the goal crops.
    crops = [g for g, _ in routine.goal_crops] + [c for c in routine.raw_crops
                                                   if c not in [g for g, _ in routine.goal_crops]]
    crops = crops or routine.crops or [84]
    parts = 1 if set(crops) <= {c for _, c in routine.bed_orders(crops, 0)} else len(crops)
    if len(routine.chain) > 2:
        parts = max(parts, 2)
    body = []
    for shift in range(parts):
        if shift == 0:
            routine.storehouse_window(body, sell=True, buy=bool(routine.buy))
        else:
            routine.storehouse_window(body, sell=True, buy=False, rows=1)
        routine.extras_round(extras, body)
        routine.order_products(body)
        for k, crop in routine.bed_orders(crops, shift):
            routine.order_crop(crop, k, body)
        routine.water(body)
        # An order of water costs as much as a carrot: every other sweep orders it again.
        for sweep in range(5):
            if "bag on the ground" in extras and sweep % 2 == 0:
                routine.catch_thieves_landed(body)
            else:
                routine.catch_thieves(body)
            if sweep % 2 == 1:
                routine.water(body)
    lines.append('repeat until "window 2 shown" 72000')
    lines += ["  " + line for line in body]
    lines.append("end")
    return lines


if __name__ == "__main__":
    import sys
    print("\n".join(level_routine(sys.argv[1])))
