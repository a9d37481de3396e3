-- The screens that stand in for the main menu, the map and the clip player for now.
MainMenu = { Background = "placeholder_menu.jpg", Banner = "caption_menu.png" }
Map = { Background = "placeholder_map.jpg", Banner = "caption_map.png" }
ScriptMoview = { Background = "placeholder_clip.jpg", Banner = "caption_clip.png" }
