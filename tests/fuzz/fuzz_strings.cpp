// strings.xml: the locale's text table, then every lookup of a key it may hold.
#include "FuzzWorld.h"

#include "Script/locale_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::World& w = fuzz::GetWorld();
    fuzz::WriteInput("fuzz.xml", data, size);
    fuzz::Guarded([&] {
        Ravelin::LocaleManager locale;
        locale.Load("fuzz.xml");
        locale.getStringByNameAsUtf16("a");
        locale.getStringByNameAsUtf16(std::string(reinterpret_cast<const char*>(data), size < 32 ? size : 32));
    });
    (void)w;
    return 0;
}
