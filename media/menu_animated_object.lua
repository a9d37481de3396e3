-- The wind wheel on its pole; the menu turns it about its centre (Pos), and the mouse can spin it.
Mill = { Image = "menu_mill.png", SrcRect = { 0, 0, 128, 128 }, Pos = { 783, 150 } }
