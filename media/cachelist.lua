-- Pictures kept loaded for the whole game once the main load is over: the intro's first
-- picture (so a new player's Play starts it at once) and the map's.
List = { "scene_1_sky.jpg", "scene_1_parts.png", "map_background.png", "map_items.png", "map_buttons.png" }
