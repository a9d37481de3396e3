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
chain needs (and the storehouse's upgrades), then makes the goal products one order at a time:
the chain's orders, its raw crops and the goods the level cannot make; a wait until the goal
building's worker goes in with its raw goods (catching thieves meanwhile, and ordering what they
take again now and then), then a close watch on the storehouse until each product is stored,
and the next order's storehouse window puts it on the shelves. The storehouse holds only that
order's goods then, so selling everything stored never sells raw goods still wanted. Last, a
pass repeated until the statistics window shows: everything stored onto the shelves, the goal
crops, water, the chain's orders again (for products thieves took from the shelves) and clicks
on every place thieves steal at, where a thief is caged and his falling bag taken.

Screen places follow the level loader: a cell (c, r) stands at x = 64 c, y = 24 r + 40 (its
floor line); the HUD's bottom bar and the storehouse window are those of media/panel.gui and
media/storeshop.gui.
"""
import pathlib

# Building kinds: name -> (product, raw goods), as the level tool knows them.
KINDS = {
    "mill": (98, [88]), "juicer": (89, [84]), "tomatob": (92, [85]), "roaster": (115, [114, 95]),
    "confectionery": (122, [110, 118]), "bakery": (104, [110]), "oilb": (95, [87]),
    "sandwichb": (119, [115, 104]), "doughb": (110, [98, 113]), "packing": (101, [86]),
    "friedpotatoes": (107, [101, 95]),
}
# Building kinds' codes, as the level file and the log name them.
BUILDING_CODES = {"mill": 26, "juicer": 30, "tomatob": 34, "roaster": 38, "confectionery": 42, "bakery": 46,
                  "oilb": 50, "sandwichb": 54, "doughb": 58, "packing": 62, "friedpotatoes": 66}
CROPS = ["carrot", "tomato", "potatoes", "sunflower", "wheat"]  # goods 84 .. 88
# The level file's goods numbers 1..20.
FILE_GOODS = [84, 85, 86, 87, 88, 89, 92, 95, 98, 101, 104, 107, 110, 113, 114, 115, 118, 119, 122, 125]

# HUD places (centres of the bottom bar's buttons).
# Crop k (carrot .. wheat). The orders of the fourth and fifth crops lie under the gardener's
# dismissal button (730..858), which a click meant for the bed gets when the bed's gardener
# stands in front of it: those two are clicked at their ends, clear of it.
GARDEN_TASK_X = [474, 563, 652, 712, 866]
BUTTONS_Y = 732
BUY_BUTTON = (494, 732)
BUILDING_TASK_X = [494, 644, 794]  # a building's three orders  # a bed's, a site's buy button; a building's first order; the storehouse window
WELL_TASK = (474, 732)
ROPE_BUY = (794, 732)
UPGRADE_BUTTON = (944, 732)  # the selected object's upgrade
# The storehouse window.
ROW_ALL_X, ROW_ONE_BUY_X, ROW_Y0, ROW_DY = 398, 398, 181, 44
TAB_BUY = (762, 50)
QUESTION_OK = (460, 442)  # inside the question's OK, clear of every row button
WINDOW_OK = (752, 712)
# Cancel closes the window when OK is disabled (nothing marked); its place is clear of the
# HUD's buttons, so after an OK that closed the window it clicks nothing.
WINDOW_CANCEL = (860, 700)
REST = (800, 250)  # a place that clicks nothing: the sky above the top floor's right end


class Level:
    def __init__(self):
        self.number = 0
        self.goals = []  # (goods name or code, count)
        self.store_goods = []  # goods codes
        self.gardens = []  # (column, row, level or None for sale)
        self.wells = []
        self.buildings = []  # (kind, column, row, level or None for sale)
        self.ropes_for_sale = []  # (column, top row)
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
        elif word == "well":
            level.wells.append((int(args[0]), int(args[1])))
        elif word == "building":
            level.buildings.append((args[0].lower(), int(args[1]), int(args[2]),
                                    None if args[3] == "sale" else int(args[3])))
        elif word == "connection" and args[3] == "sale":
            level.ropes_for_sale.append((int(args[0]), int(args[1])))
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


def storehouse_place(column, row):
    return column * 64 + 56, row * 24 + 40 + 10


def worker_name(kind):
    """Boys work the one-ingredient buildings, fairies the two-ingredient ones."""
    return "PersRunBoy" if len(KINDS[kind][1]) == 1 else "PersFairy"


def deposit_text(kind):
    """The log line of a building's worker putting its product into the storehouse."""
    return "%s: %d into the storehouse" % (worker_name(kind), KINDS[kind][0])


def taken_in_text(kind):
    """The log line of a building's worker going in with the raw goods of an order."""
    return "%s: in at %d" % (worker_name(kind), BUILDING_CODES[kind])


class Routine:
    def __init__(self, level):
        self.level = level
        self.chain, self.crops, self.buy = plan(level)
        self.beds = [g for g in level.gardens if g[2] is not None]
        goal_goods = [goods_code(name) for name, _ in level.goals if name != "money"]
        self.products = [(goods_code(name), count) for name, count in level.goals
                         if name != "money" and goods_code(name) > 88]
        self.goal_crops = [(goods_code(name), count) for name, count in level.goals
                           if name != "money" and goods_code(name) <= 88]
        self.raw_crops = [c for c in self.crops if c not in [g for g, _ in self.goal_crops]
                          or self.feeds_chain(c)]
        # Every kind the storehouse may hold: one sale row each.
        self.rows = len(set(self.crops) | set(self.buy) | {KINDS[k][0] for k in self.chain}
                        | set(goal_goods))
        self.unit = 0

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

    def order_crop(self, crop, bed, lines):
        column, row, _ = self.beds[bed % len(self.beds)]
        click(*garden_place(column, row), lines)
        click(GARDEN_TASK_X[crop - 84], BUTTONS_Y, lines)

    def water(self, lines):
        for column, row in self.level.wells:
            click(*well_place(column, row), lines)
            click(*WELL_TASK, lines)

    def thief_spots(self):
        """Where thieves stand to steal: beside the storehouse, at the shop's sides, on the
        beds' plants and rest cells and beside the wells; a place a thief's body covers."""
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
        return [(64 * c + 32, 24 * r + 40 - 30) for c, r in cells if 0 <= c <= 15]

    def guard_storehouse(self, lines):
        for x, y in self.thief_spots()[:2]:
            lines.append("+2 move %d %d" % (x, y))
            for _ in range(12):
                lines.append("+1 press left")
                lines.append("+1 release left")

    def catch_thieves(self, lines, clicks=12):
        """Clicks quickly on every place thieves steal at: a thief there is caged, and the bag
        he drops falls past the pointer, which takes it."""
        for x, y in self.thief_spots():
            lines.append("+2 move %d %d" % (x, y))
            for _ in range(clicks):
                lines.append("+1 press left")
                lines.append("+1 release left")

    def order_products(self, lines, final=True):
        """One order at each building of the chain: the goal product's building takes its
        largest order (an upgraded building makes two or three from one set of raw goods),
        the others their first."""
        for kind, column, row, level in self.level.buildings:
            if kind in self.chain and (final or kind != self.chain[-1]):
                task = self.final_variant() if kind == self.chain[-1] else 0
                click(*building_place(column, row), lines)
                click(BUILDING_TASK_X[task], BUTTONS_Y, lines)

    def final_variant(self):
        for kind, _, _, level in self.level.buildings:
            if kind == self.chain[-1]:
                return level or 0
        return 0

    def storehouse_window(self, lines, sell, buy, goods_to_buy=None):
        """Opens the storehouse window; with `sell` puts everything stored on the shelves, with
        `buy` buys one of each of the chain's goods the level cannot make."""
        click(*storehouse_place(*self.level.storehouse), lines)
        click(*BUY_BUTTON, lines)
        first = 10
        if sell:
            for n in range(self.rows):
                click(ROW_ALL_X, ROW_Y0 + ROW_DY * n, lines, before=first)
                first = 2
        goods_to_buy = self.buy if goods_to_buy is None else goods_to_buy
        if buy and goods_to_buy:
            click(*TAB_BUY, lines, before=first)
            click(*QUESTION_OK, lines, before=6)
            for goods in goods_to_buy:
                n = sorted(set(self.level.store_goods)).index(goods)  # the page lists them by code
                click(ROW_ONE_BUY_X, ROW_Y0 + ROW_DY * n, lines, before=4)
            first = 2
        click(*WINDOW_OK, lines, before=first + 2)
        click(*WINDOW_CANCEL, lines, before=6)
        # The window slides away before the field takes clicks again.
        lines.append("+20 move %d %d" % REST)

    def one_product(self, lines, sell_first):
        """Orders the raw goods and the buildings' work of one goal product and waits until
        it is in the storehouse; the window that buys its goods first sells what was made."""
        if sell_first:
            self.storehouse_window(lines, sell=True, buy=False)
        unit = self.unit
        self.unit += 1
        # The orders first, while the money lasts; the raw goods then.
        self.order_products(lines)
        for k, crop in enumerate(self.raw_crops):
            self.order_crop(crop, unit + k, lines)
        final = self.chain[-1]
        # Goods bought lie in the storehouse, where thieves steal, until a worker fetches them:
        # the final building's are bought only once the chain's other products are stored.
        early = [g for g in self.buy if any(g in KINDS[kind][1] for kind in self.chain[:-1])]
        late = [g for g in self.buy if g not in early]
        if early:
            self.storehouse_window(lines, sell=False, buy=True, goods_to_buy=early)
            for kind in self.chain[:-1]:
                lines.append('repeat until "%s" 12000' % deposit_text(kind))
                body = []
                self.guard_storehouse(body)
                self.water(body)
                self.catch_thieves(body, clicks=4)
                lines += ["  " + line for line in body]
                lines.append("end")
        if late:
            self.storehouse_window(lines, sell=False, buy=True, goods_to_buy=late)
        # Until the goal product's worker has its raw goods, catching the thieves that come
        # for the plants and the stored goods. What they take is ordered again now and then
        # (the raw crops, the other buildings' products), seldom enough that the storehouse
        # does not fill up. The goods bought are not bought again: the workers fetch them at
        # once, and a second set would only go to the shelves at half its price (a chain of
        # bought goods then loses money with every product).
        lines.append('repeat until "%s" 12000' % taken_in_text(final))
        # The orders are made again once a pass of some 90 s, longer than one set of raw
        # goods takes (60 to 75 s): more often they would fill the storehouse with goods the
        # chain cannot use yet (a worker holding a product then finds no place for it) and
        # spend the money the goal product's order needs. The wait for the product that
        # follows reads the log from the worker's going in, so a long pass misses nothing.
        body = []
        # The bought goods wait in the storehouse for their worker: it is watched first.
        self.guard_storehouse(body)
        for _ in range(6):
            self.water(body)
            self.catch_thieves(body)
        for k, crop in enumerate(self.raw_crops):
            self.order_crop(crop, unit + k + 1, body)
        self.order_products(body, final=False)
        lines += ["  " + line for line in body]
        lines.append("end")
        # Then each product of the order as it comes: the storehouse is watched closely, since
        # a thief takes what lies there.
        for _ in range(self.final_variant() + 1):
            lines.append('repeat until "%s" 12000' % deposit_text(final))
            body = []
            self.guard_storehouse(body)
            lines += ["  " + line for line in body]
            lines.append("end")


def level_routine(level_source_path, first_play=True):
    """Returns the script lines that play the level at level_source_path until it is won."""
    del first_play
    routine = Routine(read_level(level_source_path))
    level = routine.level
    lines = ["# Level %d: %s" % (level.number, ", ".join("%s %d" % g for g in level.goals))]
    routine.buy_sites(lines)
    # The goal products one after another, each sold as soon as it is made: the storehouse
    # holds no raw goods then, and it is small.
    # One more than the goal asks: thieves take goods from the shelves too. Two more where the
    # chain buys its goods, since the last phase makes no more there.
    made = 0
    per_order = routine.final_variant() + 1
    spare = 2 if routine.buy else 1
    for goods, count in routine.products:
        for _ in range((count + spare + per_order - 1) // per_order):
            routine.one_product(lines, sell_first=made > 0)
            made += 1
    # Then the goal crops, and goal products again for those thieves took from the shelves:
    # everything stored is sold at the start of each pass, so raw goods delivered after it
    # have the rest of the pass to be fetched.
    # A chain that buys its goods makes little over its costs, and only while buyers want the
    # product: there the goal products of the first phase (one more than asked) are all, and
    # the last phase grows the goal crops for the money goal without buying or ordering more.
    # Elsewhere the beds take the goal crops and the chain's raw crops in turn, shifted by one
    # bed each part of the pass (as many parts as crops, at least two): a bed keeps the first
    # order it takes, so a fixed share would leave some crop without a bed where the others
    # fill them all.
    again = not routine.buy
    pass_lines = []
    routine.storehouse_window(pass_lines, sell=True, buy=again)
    crops = [g for g, _ in routine.goal_crops] or routine.crops
    if again:
        crops = crops + [c for c in routine.raw_crops if c not in crops]
    for shift in range(max(2, len(crops))):
        for k in range(len(routine.beds)):
            routine.order_crop(crops[(k + shift) % len(crops)], k, pass_lines)
        routine.water(pass_lines)
        # The chain's orders once a pass: more would queue products the buyers do not take
        # and spend the money the goal asks for.
        if again and shift == 0:
            routine.order_products(pass_lines)
        # The beds wait for water more than for anything else: the wells are ordered again
        # between the rounds over the thieves' places.
        for k in range(2):
            routine.catch_thieves(pass_lines)
            routine.water(pass_lines)
    lines.append('repeat until "window 2 shown" 72000')
    lines += ["  " + line for line in pass_lines]
    lines.append("end")
    return lines


if __name__ == "__main__":
    import sys
    print("\n".join(level_routine(sys.argv[1])))
