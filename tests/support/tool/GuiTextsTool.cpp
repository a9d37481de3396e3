// gui_texts: runs window data files (.gui, .lua) and prints every text a window draws over its
// own pictures, one line each, for the contrast check (tests/art/contrast.py):
//   <file> <window>.<text> <picture> <left> <top> <right> <bottom> <r> <g> <b>
// The area is in the picture's pixels: a text of a window with its own picture lies at its text
// area from the picture rectangle's corner (a window without one: over its first image element);
// a text of a window on a tiled frame (WinEx) over the frame's centre piece; a button's caption of each look over that look's rectangle of the
// button's picture. Usage: gui_texts FILE...
#include <lua.hpp>

#include <cstdio>

namespace {

// Walks the globals in Lua: every table with a picture and a list of elements is a window.
const char* const kDump = R"lua(
local file = ...
local function rect(r) return r and r[1] and r[4] and r or nil end
local function emit(name, picture, l, t, r, b, c)
  if not (picture and c and c[3]) then return end
  print(string.format("%s %s %s %d %d %d %d %.4f %.4f %.4f", file, name, picture, l, t, r, b, c[1], c[2], c[3]))
end
local function clip(base, area)
  return math.max(base[1], base[1] + area[1]), math.max(base[2], base[2] + area[2]),
         math.min(base[3], base[1] + area[3]), math.min(base[4], base[2] + area[4])
end
-- A window without a picture of its own draws its first image element as its background.
local function backdrop(w)
  if w.Image and (rect(w.SrcRect) or w.WinEx) then
    return w.Image, rect(w.SrcRect) or { 0, 0, 64, 64 }, 0, 0
  end
  for _, e in ipairs(w) do
    if type(e) == "table" and e.Type == "image" and e.Image and rect(e.SrcRect) and e.Pos then
      return e.Image, e.SrcRect, e.Pos[1], e.Pos[2]
    end
  end
end
local names = {}
for k, v in pairs(_G) do
  if type(k) == "string" and type(v) == "table" and v[1] and backdrop(v) then
    names[#names + 1] = k
  end
end
table.sort(names)
for _, k in ipairs(names) do
  local w = _G[k]
  local picture, base, px, py = backdrop(w)
  local winex = w.Image == picture and w.WinEx and w.WinEx.AngleScrSize
  for _, e in ipairs(w) do
    if type(e) == "table" and e.Type == "text" and rect(e.TextArea) then
      if winex then
        local cx, cy = winex[1], winex[2]
        emit(k .. "." .. tostring(e.Name), picture, base[1] + cx, base[2] + cy, base[3] - cx, base[4] - cy, e.Colour)
      else
        local a = e.TextArea
        local l, t, r, b = clip(base, { a[1] - px, a[2] - py, a[3] - px, a[4] - py })
        emit(k .. "." .. tostring(e.Name), picture, l, t, r, b, e.Colour)
      end
    elseif type(e) == "table" and e.Type == "button" and e.Image then
      for _, look in ipairs({ "Normal", "Over", "Pressed", "Disabled" }) do
        local frame, text = rect(e[look]), e["Text" .. look]
        if frame and text and rect(text.TextArea) then
          local l, t, r, b = clip(frame, text.TextArea)
          emit(k .. "." .. tostring(e.Name) .. "." .. look, e.Image, l, t, r, b, text.Colour)
        end
      end
    end
  end
end
)lua";

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: gui_texts FILE...\n");
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        lua_State* state = luaL_newstate();
        luaL_openlibs(state);
        if (luaL_dofile(state, argv[i]) != 0 || luaL_loadstring(state, kDump) != 0) {
            std::fprintf(stderr, "gui_texts: %s: %s\n", argv[i], lua_tostring(state, -1));
            status = 1;
        } else {
            lua_pushstring(state, argv[i]);
            if (lua_pcall(state, 1, 0, 0) != 0) {
                std::fprintf(stderr, "gui_texts: %s: %s\n", argv[i], lua_tostring(state, -1));
                status = 1;
            }
        }
        std::fflush(stdout);
        lua_close(state);
    }
    return status;
}
