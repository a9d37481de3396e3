#!/usr/bin/env python3
"""Writes media/levels/lev06.txt .. lev67.txt by the level set's rule, and the layouts they
stand on (media/levels/<layout>.inc, from layouts.py).

Levels 1 to 5 are written by hand. From level 6 on a level stands on the layout of its stretch
of the game and puts its beds, wells, buildings, rope, thieves and pieces in that layout's
places; what it holds follows from the level number, the price table and best times of the
game (read from their sources) and the map settings. Run it again after changing any of these,
then check the result with the build (make_levels validates every source).
"""
import math
import pathlib
import re

from layouts import LAYOUTS, layout_of

ROOT = pathlib.Path(__file__).resolve().parents[2]
LEVELS = ROOT / "media" / "levels"

# type, name, product, raw goods
KINDS = [
    (26, "mill", 98, [88]), (30, "juicer", 89, [84]), (34, "tomatob", 92, [85]),
    (38, "roaster", 115, [114, 95]), (42, "confectionery", 122, [110, 118]), (46, "bakery", 104, [110]),
    (50, "oilb", 95, [87]), (54, "sandwichb", 119, [115, 104]), (58, "doughb", 110, [98, 113]),
    (62, "packing", 101, [86]), (66, "friedpotatoes", 107, [101, 95]),
]
FILE_GOODS = [84, 85, 86, 87, 88, 89, 92, 95, 98, 101, 104, 107, 110, 113, 114, 115, 118, 119, 122, 125]
CROPS = ["carrot", "tomato", "potatoes", "sunflower", "wheat"]


def read_costs():
    text = (ROOT / "game/Source/Game/GoodsTables.h").read_text()
    block = text[text.index("kBuiltInCosts[]"):]
    costs = {}
    for m in re.finditer(r"\{(\d+), (\d+), (\d+), (\d), \{\{(-?\d+), (-?\d+)\}", block):
        costs[int(m.group(1))] = {"open": int(m.group(3)), "price": int(m.group(6))}
        if int(m.group(1)) == 138:
            break
    return costs


def read_best_times():
    text = (ROOT / "game/Source/Game/GameInfo.cpp").read_text()
    block = text[text.index("kDefaultTimes[]"):]
    block = block[:block.index("};")]
    return [int(m) * 60 + int(s) for m, s in re.findall(r"\{(\d+), (\d+)\}", block)]


def read_map_needs():
    text = (ROOT / "media/mapsettings.lua").read_text()
    needs = []
    for line in text.splitlines():
        # "-- N" ends each level's line, perhaps with a note after a colon.
        m = re.search(r"--\s*(\d+)(:.*)?\s*$", line)
        if not m or "{" not in line:
            continue
        items = []
        for item in re.finditer(r"\{\s*id\s*=\s*(\d+)(?:\s*,\s*upgrade\s*=\s*(\d+))?\s*\}", line):
            items.append((int(item.group(1)), int(item.group(2) or 1)))
        needs.append(items)
    return needs


def read_prices():
    """The goods' sale and storehouse prices and the order prices by goods code."""
    text = (ROOT / "game/Source/Game/TableCost.cpp").read_text()
    block = text[text.index("kGoodsPrices[]"):]
    block = block[:block.index("};")]
    prices = {int(g): (int(sale), int(store)) for g, sale, store in re.findall(r"\{(\d+), (\d+), (\d+)\}", block)}
    block = text[text.index("kTaskCosts"):]
    block = block[block.index("{") + 1:block.index("};")]
    tasks = [int(v) for v in re.findall(r"(\d+),", re.sub(r"//[^\n]*", "", block))]
    return prices, {84 + k: cost for k, cost in enumerate(tasks)}


COSTS = read_costs()
BEST = read_best_times()
NEEDS = read_map_needs()
PRICES, TASKS = read_prices()
# The storehouse's upgrades on a level, from its first.
STOREHOUSE_PRICES = [400, 800, 2000]


def unit_cost(goods, kinds, level_of):
    """What one of these goods costs to make on a level with these building kinds (orders at
    the first size), or to buy in the storehouse window when no building makes it."""
    if 84 <= goods <= 88:
        return TASKS[goods]
    for t in kinds:
        if kind(t)[2] == goods:
            return TASKS[goods] + sum(unit_cost(g, kinds, level_of) for g in kind(t)[3])
    return PRICES[goods][1]


def order_result(t, kinds, level):
    """One order of kind t's largest size at this building level: its cost (the order and one
    set of raw goods) and what the products sell for."""
    product = kind(t)[2]
    raw = sum(unit_cost(g, kinds, None) for g in kind(t)[3])
    return TASKS[product + level] + raw, (level + 1) * PRICES[product][0]


def paying_level(t, kinds, lowest, margin=1.0):
    """The lowest building level from `lowest` at which the largest order sells for more than
    `margin` times what it costs (2 when none does)."""
    for level in range(lowest, 3):
        cost, sale = order_result(t, kinds, level)
        if sale > margin * cost:
            return level
    return 2


def first_level(kind_type):
    return COSTS[kind_type]["open"] + 1


def kind(kind_type):
    return next(k for k in KINDS if k[0] == kind_type)


def up_to_5(seconds):
    return int(math.ceil(seconds / 5.0)) * 5


def clock(seconds):
    return "%d:%02d" % (seconds // 60, seconds % 60)


def level_source(L):
    layout = layout_of(L)
    lines = ["# Level %d, on the layout \"%s\"." % (L, layout.name), "level %d" % L]
    style = 0 if L <= 17 else 1 if L <= 34 else 2 if L <= 50 else 3
    lines.append("style %d" % style)
    gold = up_to_5(BEST[L - 1] * 1.5)
    silver = up_to_5(gold * 1.5)
    lines.append("cups %s %s" % (clock(gold), clock(silver)))

    # Buildings: those the map settings ask for, then the newest open kinds, at most three.
    open_kinds = sorted((k[0] for k in KINDS if first_level(k[0]) <= L), key=lambda t: -first_level(t))
    required = [id for id, _ in NEEDS[L - 1] if any(k[0] == id for k in KINDS)]
    kinds = list(dict.fromkeys(required))
    for t in open_kinds:
        if len(kinds) >= 3:
            break
        if t not in kinds:
            kinds.append(t)
    newest = max(kinds, key=first_level)

    made = set()
    crops_needed = 0
    for t in kinds:
        made.add(kind(t)[2])
        for g in kind(t)[3]:
            if 84 <= g <= 88:
                crops_needed = max(crops_needed, g - 84)
    crop = L % (1 + min(4, L // 12))
    crops_needed = max(crops_needed, crop)
    made.update(84 + k for k in range(crops_needed + 1))
    store = []
    for t in kinds:
        for g in kind(t)[3]:
            if g not in made and g not in store:
                store.append(g)
    if L >= 21 and not store:
        store.append(kind(newest)[3][0])
    if L == 21:
        store.append(84)  # level 21 also offers carrots, a cheap first purchase

    # Building levels: the goal product's building stands at a level whose largest order pays
    # for its raw goods (the dearer products lose money at the first size); a new kind's site
    # is for sale on its first level unless its first size loses money there.
    levels = {}
    for t in kinds:
        first = first_level(t)
        levels[t] = "sale" if first == L else min(2, (L - first) // 10)
    # From level 17 (the first chain of three buildings) thieves take a share of every chain,
    # and later chains buy goods at the storehouse's prices: the goal product's building pays
    # half its costs again, or the level is lost on the way.
    margin = 1.5 if L >= 17 else 1.0
    if levels[newest] == "sale":
        if paying_level(newest, kinds, 0, margin) > 0:
            levels[newest] = paying_level(newest, kinds, 0, margin)
    else:
        levels[newest] = max(levels[newest], paying_level(newest, kinds, levels[newest], margin))
    goal_count = 2 + L // 20
    order_cost, order_sale = order_result(newest, kinds, 0 if levels[newest] == "sale" else levels[newest])
    per_order = order_sale // PRICES[kind(newest)[2]][0]

    # A chain of three buildings grows two raw crops and the goal crop: three beds at least.
    beds = 2 if L <= 16 else 3 if L <= 40 else 4
    bed_for_sale = L % 3 == 0
    rope_for_sale = L % 2 == 0
    base = 100 + 10 * L
    # Enough to pay for four orders of the goal product before anything is sold, and for the
    # storehouse's upgrades the map shop has opened (three places are few for a chain).
    storehouse = max([u for n in NEEDS[:L] for id, u in n if id == 10] + [0])
    upgrades = sum(STOREHOUSE_PRICES[:storehouse])
    # From level 17 the reserve is six orders: a long chain spends on every try.
    reserve = 6 if L >= 17 else 4
    float_money = max(0, reserve * order_cost + 200 + upgrades - base)
    money = base + float_money
    if bed_for_sale:
        money += COSTS[5]["price"]
    if rope_for_sale:
        money += COSTS[1]["price"]
    for t in kinds:
        if levels[t] == "sale":
            money += COSTS[t]["price"]
    lines.append("money %d" % money)

    lines.append("goal %s %d" % (kind(newest)[1], goal_count))
    lines.append("goal %s %d" % (CROPS[crop], 3 + L // 10))
    if L >= 10:
        # What the goal products earn over their costs, and a little more; never below the
        # start money. The storehouse's upgrades that the start money pays for are spent on
        # the level, not earned back.
        earned = goal_count * (order_sale - order_cost) // per_order
        if L >= 17:
            # The money left after the level's purchases, and a third of what the goal
            # products earn over their costs (the rest goes to what thieves take); above the
            # start money, as every money goal is.
            target = max(base + float_money - upgrades + earned // 3, money) + 10 * L
        else:
            target = max(base + float_money - upgrades + earned + 20 * L, money + 10 * L)
        lines.append("goal money %d" % (int(target / 50.0 + 0.5) * 50))
    if store:
        lines.append("storegoods " + " ".join(str(FILE_GOODS.index(g) + 1) for g in store))

    open_buyers = [1, 2, 3] + [k for k in range(4, 15) if L >= 8 + 4 * (k - 4)]
    count = min(20, 9 + L // 6)
    lines.append("buyers " + " ".join(str(open_buyers[i % len(open_buyers)]) for i in range(count)))

    # Thieves come back in waves all level (the schedule starts again after its last start),
    # so a wave is few and late: one thief from level 6, two from 26, three from 46, the
    # first at three minutes, a wave some five minutes long. From level 17, where a chain of
    # three buildings keeps goods waiting in the storehouse, they come two minutes apart from
    # the fifth minute.
    thief_times = ["5:00", "7:00", "9:00"] if L >= 17 else ["3:00", "4:00", "5:00"]
    for i in range(min(3, 1 + (L - 6) // 20)):
        lines.append("thief %s %d %d" % ((thief_times[i],) + layout.thieves[i]))

    lines.append("include %s.inc" % layout.name)
    lines.append("connection %d %d %d %s" % (layout.rope + ("sale" if rope_for_sale else "1",)))

    for i in range(beds):
        column, row = layout.beds[i]
        if bed_for_sale and i == beds - 1:
            lines.append("garden %d %d sale" % (column, row))
        else:
            lines.append("garden %d %d %d worker" % (column, row, crops_needed))
    for column, row in layout.wells[:2 if L >= 25 else 1]:
        lines.append("well %d %d" % (column, row))
    for (column, row), t in zip(layout.buildings, kinds):
        lines.append("building %s %d %d %s worker" % (kind(t)[1], column, row, levels[t]))

    for name, x, y in layout.pieces:
        lines.append("piece %s %d %d %s" % (name, x, y, "sprite 3" if name == "bird" else "mesh 1"))
    return "\n".join(lines) + "\n"


def main():
    for layout in LAYOUTS:
        (LEVELS / (layout.name + ".inc")).write_text(layout.include_text())
    for L in range(6, 68):
        (LEVELS / ("lev%02d.txt" % L)).write_text(level_source(L))


if __name__ == "__main__":
    main()
