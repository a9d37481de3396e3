-- The price board of a connection for sale (74 x 90); the price is written on its blank strip
-- at y 34..56.
RopeTable = {
  Image = "rope_table.png",
  SrcRect = { 0, 0, 74, 90 },
}
