-- The screen that stands in for the main menu for now.
MainMenu = { Background = "placeholder_menu.jpg", Banner = "caption_menu.png" }
