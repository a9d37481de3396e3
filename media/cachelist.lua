-- Pictures kept loaded for the whole game once the main load is over.
List = { "placeholder_menu.jpg", "standin_clip.jpg", "caption_menu.png", "map_background.png", "map_items.png", "map_buttons.png" }
