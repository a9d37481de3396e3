#pragma once
// Deterministic synthesis of the demo sounds and of test signals.
#include <cstdint>
#include <string>
#include <vector>

namespace soundtools {

struct Pcm {
    int channels = 1;
    int rate = 44100;
    std::vector<int16_t> samples;   // interleaved
    size_t Frames() const { return samples.size() / size_t(channels); }
};

// The effects: mono, 44100 Hz.
Pcm MakeBoard();
Pcm MakeRope();
Pcm MakeConstruction();
Pcm MakeClick();
Pcm MakeUpgrade();
// The storehouse's wooden door knock, and the quick swish of a theft.
Pcm MakeStorehouse();
Pcm MakeStealing();
Pcm MakeSale();
// The production buildings: a click on a bought building, the worker's "yes" on a first order
// (boy and fairy), hiring and selling a worker, and the chime of a finished product.
Pcm MakeBuilding();
Pcm MakeBoyOk();
Pcm MakeFairyOk();
Pcm MakeBuyCharacter();
Pcm MakeSaleCharacter();
Pcm MakeBuildingFinishWork();
// The workers' complaints (boy, gardener), their appearance by magic, and goods put into the
// storehouse.
Pcm MakeBoyNo();
Pcm MakeGardenerNo();
Pcm MakePersMagic();
Pcm MakeAddingGoods();
// The garden's: the bed's rustle, the gardener's "all right", hiring and dismissing a
// gardener, the well's splash and the pour of an ordered pail.
Pcm MakeGarden();
Pcm MakeGardenerOk();
Pcm MakeWaterWell();
Pcm MakeWaterWellTask();
// The thieves' and the fairy's: the cage's clank, a thief running in, the bush's rustle, the
// catch, a bag's coins and the fairy's refusal.
Pcm MakeCage();
Pcm MakeStartThief();
Pcm MakeRustleThief();
Pcm MakeCatchThief();
Pcm MakeMoney();
Pcm MakeFairyNo();

// The buyers': a click's "hm?" and a refusal's grumble in four voices, the musician's short
// tune and the professor's bubbling call.
enum class BuyerVoice { YoungMale, OldMale, YoungFemale, OldFemale };
Pcm MakeBuyerClick(BuyerVoice voice);
Pcm MakeBuyerGrumble(BuyerVoice voice);
Pcm MakeMusicianExtra();
Pcm MakeProfessorExtra();

// The level result window.
Pcm MakeLevelComplete();
Pcm MakeShowText();
Pcm MakeAddScore();
Pcm MakeShowCup();

// The music: stereo, 44100 Hz, whole bars; notes that ring past the end are folded back onto
// the start, so the last sample runs into the first and the tune loops without a click.
// index 0 is the menu tune, 1..3 the three tracks.
Pcm MakeMusic(int index);

// A test signal of the given length: a sum of two tones and a little noise, different in each
// channel, never silent for long, so positions and gaps show up in comparisons.
Pcm MakeTestSignal(size_t frames, int channels, int rate, uint32_t seed = 1);

} // namespace soundtools
