-- Pictures kept loaded for the whole game once the main load is over.
List = { "placeholder_map.jpg", "standin_clip.jpg", "caption_map.png" }
