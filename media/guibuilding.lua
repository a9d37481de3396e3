-- The order icons of the task rows under buildings, beds and wells: 43 icons of 23 x 24 side by
-- side. 0 empty slot, 1 locked slot, 2-4 one to three units of water, 5-9 the crops, then the
-- products in goods-code order (89-112, 115-117, 119-124).
BuildingTaskList = {
  Image = "guibuilding_icons.png",
  SrcRect = { 0, 0, 989, 24 },
  Animation = { FramesCols = 43, FramesRows = 1, Speed = 0, Loop = 0 },
}

-- A production building's progress panel: its frame, the filling that rises from the bottom as
-- the work goes on (the building cuts its top off by the work left, 100 at the start), and the
-- icons of the product being made (top) and of the ingredients taken (bottom).
Progressbar = { Image = "guibuilding_progress.png", SrcRect = { 0, 0, 40, 156 } }
Progressbar1 = { Image = "guibuilding_progress.png", SrcRect = { 40, 0, 62, 100 } }
IconsProgressList = {
  Image = "guibuilding_progress.png",
  SrcRect = { 0, 160, 1032, 184 },
  Animation = { FramesCols = 43, FramesRows = 1, Speed = 0, Loop = 0 },
}
