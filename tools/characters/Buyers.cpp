/*
 * Builds the buyers' looks from a few colours, a hat and a torso width, then turns the list of
 * figures into the list of buyer kinds. BuyerFigures dresses each figure through Dressed and small
 * helpers that add a gown, a beard or a hair colour. BuyerKinds calls it afresh and picks from the
 * result by position, so the order of the figures matters. Nothing is kept between calls.
 */
#include "Buyers.h"

namespace chars {

Look Dressed(Rgba shirt, Rgba trousers, Hat hat, Rgba hatColour, int width)
{
    // Fields not set here, such as the beard, the gown and the hair colour, keep the defaults of
    // Look.
    Look l;
    l.shirt = shirt;
    l.trousers = trousers;
    l.hat = hat;
    l.hatColour = hatColour;
    l.torsoWidth = width;
    return l;
}

std::vector<Buyer> BuyerFigures()
{
    // This helper and the two below take the look by value and return the changed copy, so they
    // nest inside one initialiser: the girl is dressed, then gowned, then given her hair colour.
    auto gown = [](Look l) {
        l.dress = true;
        return l;
    };
    auto bearded = [](Look l, Rgba c) {
        l.beard = true;
        l.beardColour = c;
        return l;
    };
    auto haired = [](Look l, Rgba c) {
        l.hair = c;
        return l;
    };
    const Rgba gold { 240, 200, 60, 255 };
    // BuyerKinds refers to these rows by index, so add new ones at the end or renumber its table.
    return {
        { "peasant", "The peasant", kAdult,
            bearded(Dressed({ 130, 150, 70, 255 }, { 70, 90, 150, 255 }, Hat::Straw, { 220, 190, 110, 255 }),
                { 130, 90, 50, 255 }),
            {} },
        { "girl", "The girl", kSmall,
            haired(gown(Dressed({ 240, 130, 170, 255 }, {}, Hat::Band, { 250, 250, 250, 255 }, 14)), { 240, 200, 80, 255 }),
            {} },
        { "prince", "The prince", kAdult, Dressed({ 130, 60, 170, 255 }, { 240, 240, 240, 255 }, Hat::Crown, gold), {} },
        { "sleeper", "The sleeper", kAdult,
            gown(Dressed({ 170, 200, 240, 255 }, {}, Hat::NightCap, { 90, 120, 200, 255 })),
            { "walk_idle", "extra", "sleep", "awake", "doesnt_awake" } },
        { "general", "The general", kAdult,
            bearded(Dressed({ 200, 40, 40, 255 }, { 40, 50, 90, 255 }, Hat::Cap, { 40, 90, 50, 255 }), { 80, 60, 40, 255 }),
            {} },
        { "smelly", "The smelly one", kAdult,
            haired(Dressed({ 120, 130, 60, 255 }, { 100, 80, 50, 255 }, Hat::Curls), { 50, 40, 30, 255 }), {} },
        { "professor", "The professor", kAdult,
            bearded(Dressed({ 60, 60, 80, 255 }, { 50, 50, 60, 255 }, Hat::TopHat, { 30, 30, 40, 255 }),
                { 235, 235, 235, 255 }),
            { "walk_idle", "extra" } },
        { "musician", "The musician", kAdult,
            Dressed({ 240, 140, 40, 255 }, { 90, 60, 120, 255 }, Hat::Feather, { 60, 120, 60, 255 }), { "walk_idle" } },
        { "fatB", "The big one", kStout, Dressed({ 150, 70, 150, 255 }, { 70, 70, 70, 255 }, Hat::None, {}, 24),
            { "walk_idle" } },
        { "princess", "The princess", kAdult,
            haired(gown(Dressed({ 220, 170, 240, 255 }, {}, Hat::Tiara, gold)), { 230, 190, 70, 255 }), { "walk_idle" } },
        { "fat", "The fat one", kStout, Dressed({ 200, 80, 60, 255 }, { 80, 60, 40, 255 }, Hat::Cap, { 60, 60, 160, 255 }, 24),
            { "walk_idle" } },
        { "countess", "The countess", kAdult,
            haired(gown(Dressed({ 150, 30, 50, 255 }, {}, Hat::Bun)), { 60, 30, 20, 255 }), {} },
        { "grandma", "The grandmother", kSmall,
            haired(gown(Dressed({ 140, 140, 150, 255 }, {}, Hat::Bun, {}, 16)), { 230, 230, 230, 255 }), {} },
    };
}

std::vector<BuyerKind> BuyerKinds()
{
    const std::vector<Buyer> figures = BuyerFigures();
    // Fourteen kinds share thirteen figures: kinds 5 and 10 both use figure 5, so from kind 11 on
    // the figure is one less than the kind, as 13 gives 12. The lookup below has no bounds check.
    const int figureOf[14] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 5, 10, 11, 12 };
    std::vector<BuyerKind> kinds;
    for (int n = 0; n < 14; ++n) {
        const Buyer& b = figures[std::size_t(figureOf[n])];
        // The greener plate tells kind 10 from kind 5, whose look and rig are the same.
        const Rgba plate = n == 10 ? Rgba { 190, 205, 150, 255 } : Rgba { 236, 218, 170, 255 };
        kinds.push_back({ b.look, { b.rig.leg, b.rig.torso, b.rig.arm, b.rig.head }, plate });
    }
    return kinds;
}

} // namespace chars
