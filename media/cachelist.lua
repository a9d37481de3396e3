-- Pictures kept loaded for the whole game once the main load is over.
List = { "standin_clip.jpg", "map_background.png", "map_items.png", "map_buttons.png" }
