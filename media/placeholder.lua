-- The screen that stands in for the map for now.
Map = { Background = "placeholder_map.jpg", Banner = "caption_map.png" }
