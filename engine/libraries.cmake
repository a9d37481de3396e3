# Libraries the engine links, one block per area.
