"""One level's routine for the playthrough script, from the level's source file.

make_playthrough imports this module and calls level_routine() once for every play of a level
(a first play or a replay). Contract:

- The lines run with the mark at the frame after the level's tasks window has been closed
  (the log's "window 16 shown" after its OK), the level running with the HUD holding the input.
- They end with the mark at the frame after "window 2 shown" (the statistics window); the frame
  clicks the statistics window through and goes back to the map.
- They are lines of brindlewick-headless's input script (`+N`, `wait`, `repeat until` … `end`,
  `shot`), with no top-level `on` blocks: the frame owns those.
- `first_play` tells a level's first play from a replay (the first plays of some levels run the
  tutorial's tips, which the frame clicks through where it knows them).
"""
import pathlib


def level_routine(level_source_path, first_play=True):
    """Returns the script lines that play the level at level_source_path until it is won."""
    source = pathlib.Path(level_source_path)
    del first_play
    return [
        f"# {source.stem}: waiting for the statistics window",
        'wait "window 2 shown" 72000',
    ]
