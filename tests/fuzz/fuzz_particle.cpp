// A .particle file: each table as an effect, run for a few steps and drawn.
#include "FuzzWorld.h"

#include "Particle/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!fuzz::IsDataScript(data, size))
        return 0;
    fuzz::World& w = fuzz::GetWorld();
    fuzz::WriteInput("fuzz.particle", data, size);
    for (const std::string& table : fuzz::TableNames("fuzz.particle")) {
        fuzz::Guarded([&] {
            Ravelin::ParticleSystem effect("fuzz.particle", table);
            w.Begin();
            // Four steps of 0.1 advance the effect by 0.4 in total. Drawing follows each step, so
            // the states in between are drawn too.
            for (int i = 0; i < 4; ++i) {
                effect.Update(0.1f);
                // The emitter count is asked for on each pass, so a change made by Update is
                // followed.
                for (unsigned e = 0; e < effect.GetEmitterCount(); ++e)
                    effect.GetBaseParticleSystem(e)->Draw(Ravelin::Vector2(0, 0));
            }
            w.End();
        });
    }
    return 0;
}
