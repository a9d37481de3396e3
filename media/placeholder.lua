-- The screens that stand in for the main menu and the map for now.
MainMenu = { Background = "placeholder_menu.jpg", Banner = "caption_menu.png" }
Map = { Background = "placeholder_map.jpg", Banner = "caption_map.png" }
