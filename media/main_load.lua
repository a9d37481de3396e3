-- The main loading screen: a background, the bar (its right-hand part is shown as it grows,
-- drawn from 10 pixels right of its position) and the frame drawn over it.
Background = { Image = "main_load_bg.jpg", Pos = { 0, 0 } }
Progressbar = { Image = "main_load_bar.png", Pos = { 182, 600 } }
ProgressbarPanel = { Image = "main_load_panel.png", Pos = { 182, 590 } }
