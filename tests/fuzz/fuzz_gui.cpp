// A .gui file: each table as a container, with input, update and drawing.
#include "FuzzWorld.h"

#include "Gui/GuiContainer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!fuzz::IsDataScript(data, size))
        return 0;
    fuzz::World& w = fuzz::GetWorld();
    fuzz::WriteInput("fuzz.gui", data, size);
    for (const std::string& table : fuzz::TableNames("fuzz.gui")) {
        fuzz::Guarded([&] {
            Ravelin::GuiContainer container(table, "fuzz.gui");
            container.Update();
            container.ProcessInput();
            w.Begin();
            container.Draw();
            w.End();
        });
    }
    return 0;
}
