// An audio list (.audio): each table read by a sound manager over the null device.
#include "FuzzWorld.h"

#include "Sound/SoundManager.h"

#include "platform/NullAudio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!fuzz::IsDataScript(data, size))
        return 0;
    fuzz::GetWorld();
    fuzz::WriteInput("fuzz.audio", data, size);
    static auto device = platform::NullAudioDevice::Create();
    for (const std::string& table : fuzz::TableNames("fuzz.audio")) {
        fuzz::Guarded([&] {
            Ravelin::SoundManager sounds(device.get(), false);
            sounds.LoadScript(table, "fuzz.audio");
        });
    }
    return 0;
}
