-- The apple branch in the lower right corner (the mouse gusts it) and the birch by the fence.
-- SrcRectList: left, top, right, bottom, centre x, centre y of each cut-out.
-- LeavesList: x, y, rest angle, scale, cut-out, r, g, b, a.
Branch = {
    Image = "menu_leaves.png", SrcRect = { 0, 0, 128, 64 }, Velocity = 0.05,
    SrcRectList = { { 0, 0, 32, 32, 16, 30 }, { 32, 0, 64, 32, 16, 30 }, { 64, 0, 96, 32, 16, 30 } },
    LeavesList = {
        { 910, 540, 0.3, 1, 0, 1, 1, 1, 1 }, { 940, 530, -0.4, 1.1, 1, 1, 1, 1, 1 },
        { 965, 560, 0.8, 0.9, 2, 1, 1, 1, 1 }, { 990, 545, -0.2, 1, 0, 1, 1, 1, 1 },
        { 925, 590, 1.2, 1, 1, 1, 1, 1, 1 }, { 975, 600, -0.9, 1.2, 2, 1, 0.95, 0.9, 1 },
    },
}
Tree = {
    Image = "menu_leaves.png", SrcRect = { 0, 0, 128, 64 }, Velocity = 0.04,
    SrcRectList = { { 96, 0, 128, 32, 16, 28 } },
    LeavesList = {
        { 700, 330, 0.1, 0.8, 0, 1, 1, 1, 1 }, { 725, 318, -0.3, 0.7, 0, 1, 1, 1, 1 },
        { 745, 336, 0.5, 0.8, 0, 1, 1, 1, 1 }, { 715, 352, -0.6, 0.7, 0, 1, 1, 1, 1 },
    },
}
