// A .fnt glyph table, loaded and drawn with.
#include "FuzzWorld.h"

#include "Gui/Font.h"

// Each input is written out as fuzz.fnt, then loaded and drawn in one guarded step, so an
// assertion report ends only that input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!fuzz::IsDataScript(data, size))
        return 0;
    fuzz::World& w = fuzz::GetWorld();
    fuzz::WriteInput("fuzz.fnt", data, size);
    fuzz::Guarded([&] {
        Ravelin::Font font("fuzz.fnt");
        w.Begin();
        // U+0400 and U+FFFF, the highest 16-bit code, take the drawing past ASCII to characters
        // the table may not hold.
        font.DrawString(Ravelin::Vector2(5, 5), u"Fuzz 0123 \n\u0400\uffff", 1.0f, Ravelin::Colour(1, 1, 1, 1));
        w.End();
    });
    return 0;
}
