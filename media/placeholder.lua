-- The screens that stand in for the main menu and the clip player for now.
MainMenu = { Background = "placeholder_menu.jpg", Banner = "caption_menu.png" }
ScriptMoview = { Background = "placeholder_clip.jpg", Banner = "caption_clip.png" }
