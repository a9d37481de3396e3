// Writes the demo sounds as Ogg Vorbis into the folder given as the only argument.
#include "OggEncoder.h"
#include "Synth.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Encodes one sound and puts it in dir under name, reporting a failure on stderr and returning
// false. The folder must already exist, because opening the stream does not create it. The serial
// number is left at its default, so every file carries the same one and equal samples give equal
// bytes.
bool WriteOgg(const std::string& dir, const char* name, const soundtools::Pcm& pcm, float quality)
{
    const std::vector<uint8_t> ogg = soundtools::EncodeOgg(pcm.samples, pcm.channels, pcm.rate, quality);
    // Even a sound with no samples encodes to header pages, so an empty result can only mean that
    // the encoder refused the settings.
    if (ogg.empty()) {
        std::fprintf(stderr, "sound-gen: cannot encode %s\n", name);
        return false;
    }
    // Written beside and renamed, so a stopped build never leaves half a file that looks done.
    const std::string path = dir + "/" + name;
    // The temporary file sits in the same folder, which keeps the rename within one file system.
    const std::string temp = path + ".tmp";
    {
        // The inner scope closes the stream before the rename, so buffered bytes are handed over
        // first. Truncation drops what an interrupted run left in the temporary file, and binary
        // mode keeps newline bytes unaltered.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(ogg.data()), std::streamsize(ogg.size()));
        // A failed open sets the fail state and turns the write into a no-op, so this one test
        // covers both opening and writing.
        if (!out) {
            std::fprintf(stderr, "sound-gen: cannot write %s\n", temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "sound-gen: cannot rename %s\n", temp.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Exit code 2 means wrong usage, while 1 is kept for sounds that failed.
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound-gen OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    // The &= operator does not short-circuit: WriteOgg runs even when ok is already false, so one
    // failure is remembered but the remaining sounds are still attempted.
    ok &= WriteOgg(dir, "click_button.ogg", soundtools::MakeClick(), 0.5f);
    ok &= WriteOgg(dir, "board.ogg", soundtools::MakeBoard(), 0.5f);
    ok &= WriteOgg(dir, "rope.ogg", soundtools::MakeRope(), 0.5f);
    ok &= WriteOgg(dir, "constructionof.ogg", soundtools::MakeConstruction(), 0.5f);
    // MakeUpgrade is rendered again for show_reward_menu.ogg below, so a change to it alters both
    // files.
    ok &= WriteOgg(dir, "upgrade.ogg", soundtools::MakeUpgrade(), 0.5f);
    ok &= WriteOgg(dir, "storehouse.ogg", soundtools::MakeStorehouse(), 0.5f);
    ok &= WriteOgg(dir, "stealing.ogg", soundtools::MakeStealing(), 0.5f);
    ok &= WriteOgg(dir, "sale.ogg", soundtools::MakeSale(), 0.5f);
    ok &= WriteOgg(dir, "building.ogg", soundtools::MakeBuilding(), 0.5f);
    ok &= WriteOgg(dir, "boy_ok.ogg", soundtools::MakeBoyOk(), 0.5f);
    ok &= WriteOgg(dir, "fairy_ok.ogg", soundtools::MakeFairyOk(), 0.5f);
    ok &= WriteOgg(dir, "buy_character.ogg", soundtools::MakeBuyCharacter(), 0.5f);
    ok &= WriteOgg(dir, "sale_character.ogg", soundtools::MakeSaleCharacter(), 0.5f);
    ok &= WriteOgg(dir, "building_finish_work.ogg", soundtools::MakeBuildingFinishWork(), 0.5f);
    ok &= WriteOgg(dir, "boy_no.ogg", soundtools::MakeBoyNo(), 0.5f);
    ok &= WriteOgg(dir, "gardener_no.ogg", soundtools::MakeGardenerNo(), 0.5f);
    ok &= WriteOgg(dir, "pers_magic.ogg", soundtools::MakePersMagic(), 0.5f);
    ok &= WriteOgg(dir, "adding_goods_to_storehouse.ogg", soundtools::MakeAddingGoods(), 0.5f);
    // MakeGarden and the three calls after it seed their own noise and start any filters from
    // zero, so their order does not affect the output.
    ok &= WriteOgg(dir, "garden.ogg", soundtools::MakeGarden(), 0.5f);
    ok &= WriteOgg(dir, "gardener_ok.ogg", soundtools::MakeGardenerOk(), 0.5f);
    ok &= WriteOgg(dir, "waterwell.ogg", soundtools::MakeWaterWell(), 0.5f);
    ok &= WriteOgg(dir, "waterwelltask.ogg", soundtools::MakeWaterWellTask(), 0.5f);
    ok &= WriteOgg(dir, "cage.ogg", soundtools::MakeCage(), 0.5f);
    ok &= WriteOgg(dir, "start_thief.ogg", soundtools::MakeStartThief(), 0.5f);
    ok &= WriteOgg(dir, "rustle_thief.ogg", soundtools::MakeRustleThief(), 0.5f);
    ok &= WriteOgg(dir, "catch_thief.ogg", soundtools::MakeCatchThief(), 0.5f);
    ok &= WriteOgg(dir, "money.ogg", soundtools::MakeMoney(), 0.5f);
    ok &= WriteOgg(dir, "fairy_no.ogg", soundtools::MakeFairyNo(), 0.5f);
    ok &= WriteOgg(dir, "product_put.ogg", soundtools::MakeProductPut(), 0.5f);
    ok &= WriteOgg(dir, "product_pick.ogg", soundtools::MakeProductPick(), 0.5f);
    // The reward pop-ups.
    ok &= WriteOgg(dir, "add_reward.ogg", soundtools::MakeAddReward(), 0.5f);
    ok &= WriteOgg(dir, "show_reward_window.ogg", soundtools::MakeShowRewardWindow(), 0.5f);
    // The buyers.
    const struct {
        const char* name;
        soundtools::BuyerVoice voice;
    } voices[] = { { "young_male", soundtools::BuyerVoice::YoungMale }, { "old_male", soundtools::BuyerVoice::OldMale },
        { "young_female", soundtools::BuyerVoice::YoungFemale }, { "old_female", soundtools::BuyerVoice::OldFemale } };
    // Each voice yields two files: "old_male" gives click_old_male.ogg and grumble_old_male.ogg.
    for (const auto& v : voices) {
        // The joined name is a temporary string that lives until the full statement ends, so its
        // c_str() stays valid throughout WriteOgg.
        ok &= WriteOgg(dir, ("click_" + std::string(v.name) + ".ogg").c_str(), soundtools::MakeBuyerClick(v.voice), 0.5f);
        ok &= WriteOgg(dir, ("grumble_" + std::string(v.name) + ".ogg").c_str(), soundtools::MakeBuyerGrumble(v.voice), 0.5f);
    }
    ok &= WriteOgg(dir, "musician_extra.ogg", soundtools::MakeMusicianExtra(), 0.5f);
    ok &= WriteOgg(dir, "professor_extra.ogg", soundtools::MakeProfessorExtra(), 0.5f);
    // The level result window.
    ok &= WriteOgg(dir, "level_complete.ogg", soundtools::MakeLevelComplete(), 0.5f);
    ok &= WriteOgg(dir, "show_text.ogg", soundtools::MakeShowText(), 0.5f);
    ok &= WriteOgg(dir, "add_score.ogg", soundtools::MakeAddScore(), 0.5f);
    ok &= WriteOgg(dir, "show_cup.ogg", soundtools::MakeShowCup(), 0.5f);
    // MakeMusic clamps its index to 0..3, so a fifth track needs a new song there, or index 4
    // would just repeat track 3. Music is stereo and long: the 16 s menu tune holds 1,411,200
    // samples, and the lower quality setting spends fewer bits on them.
    ok &= WriteOgg(dir, "mainmenu.ogg", soundtools::MakeMusic(0), 0.3f);
    ok &= WriteOgg(dir, "track1.ogg", soundtools::MakeMusic(1), 0.3f);
    ok &= WriteOgg(dir, "track2.ogg", soundtools::MakeMusic(2), 0.3f);
    ok &= WriteOgg(dir, "track3.ogg", soundtools::MakeMusic(3), 0.3f);
    // A reward appearing in the menu: the upgrade chime, softer.
    ok &= WriteOgg(dir, "show_reward_menu.ogg", soundtools::MakeUpgrade(), 0.35f);
    // A failure does not remove the files already written; only the exit code tells the caller
    // that the set is incomplete.
    return ok ? 0 : 1;
}
