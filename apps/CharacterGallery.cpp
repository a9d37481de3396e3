/*
 * Fills the running level with one posing figure per animation list and two walkers, then carries
 * out the text commands that act on them. BuildGallery makes the characters, puts them in the
 * level's PersManager list and keeps plain pointers to them in the globals the later commands use.
 * So "gallery" has to run first, and the other verbs are refused unless the running level is the
 * one it was run on. Figures are pinned to a spot and step through their animation names together.
 * Walkers can be clicked, and the last one clicked receives send, dream and upgrade.
 */
#include "CharacterGallery.h"

#include "App/InputManager.h"
#include "Entity/EntityManager.h"
#include "Game/GameField.h"
#include "Game/GameLog.h"
#include "Game/GameParticleManager.h"
#include "Game/Level.h"
#include "Game/TableCost.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersAnimationManager.h"
#include "Pers/PersCorrectionTable.h"
#include "Pers/PersManager.h"
#include "Pers/PersRun.h"
#include "Render/RenderSystem.h"
#include "Scenes/MoneyAnimation.h"
#include "Util/FrameSequences.h"
#include "Util/Skeleton.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

// Field rows on which BuildGallery places the two walkers: the gardener on the middle floor, the
// peasant on the bottom one.
constexpr int kMiddleFloor = 19;
constexpr int kBottomFloor = 23;
constexpr GoodsType kCarried = GOODS_CARROT;

// The set id finds the animations in PersAnimationManager, and the file also supplies the figure's
// ObjList placements. Type and levelCode are copied into the figure's mType and mLevelCode.
struct ListFile {
    std::int32_t set;
    std::uint8_t type;
    std::uint8_t levelCode;
    const char* file;
};

// One figure per list file, with the set id its kind is known by.
const ListFile kLists[] = {
    { 139, PERS_BUYER, BUYER_PEASANT, "peasantlist.lua" },
    { 140, PERS_BUYER, BUYER_GIRL, "girllist.lua" },
    { 141, PERS_BUYER, BUYER_PRINCE, "princelist.lua" },
    { 142, PERS_BUYER, BUYER_SLEEPER, "sleeperlist.lua" },
    { 143, PERS_BUYER, BUYER_GENERAL, "generallist.lua" },
    { 144, PERS_BUYER, BUYER_SMELLY, "smellylist.lua" },
    { 145, PERS_BUYER, BUYER_PROFESSOR, "professorlist.lua" },
    { 146, PERS_BUYER, BUYER_MUSICIAN, "musicianlist.lua" },
    { 147, PERS_BUYER, BUYER_FATB, "fatblist.lua" },
    { 148, PERS_BUYER, BUYER_PRINCESS, "princesslist.lua" },
    { 150, PERS_BUYER, BUYER_FAT, "fatlist.lua" },
    { 151, PERS_BUYER, BUYER_COUNTESS, "countesslist.lua" },
    { 152, PERS_BUYER, BUYER_GRANDMA, "grandmalist.lua" },
    { 154, PERS_BUYER, 0, "tobbanilist.lua" },
    { 153, PERS_BUYER, 0, "monsterlist.lua" },
    { 132, PERS_GARDENER, 0, "gardenerlist.lua" },
    { 136, PERS_THIEF, 0, "thieflist.lua" },
    { 133, PERS_BOY, 0, "boy_normal_list.lua" },
    { 26, PERS_BOY, 0, "boy_miller_list.lua" },
    { 30, PERS_BOY, 0, "boy_juicer_list.lua" },
    { 34, PERS_BOY, 0, "boy_tomat_list.lua" },
    { 46, PERS_BOY, 0, "boy_baker_list.lua" },
    { 50, PERS_BOY, 0, "boy_sunflower_list.lua" },
    { 62, PERS_BOY, 0, "boy_packer_list.lua" },
    { 134, PERS_FAIRY, 0, "fairy_normal_list.lua" },
    { 38, PERS_FAIRY, 0, "fairy_roaster_list.lua" },
    { 42, PERS_FAIRY, 0, "fairy_confectionery_list.lua" },
    { 54, PERS_FAIRY, 0, "fairy_sandwich_list.lua" },
    { 58, PERS_FAIRY, 0, "fairy_dough_list.lua" },
    { 66, PERS_FAIRY, 0, "fairy_friedpotatoes_list.lua" },
};
// Two rows of 15 places hold exactly the 30 entries of kLists. A longer list needs another height
// in kGalleryRowFeet, because BuildGallery indexes it with n / 15 and entry 31 would ask for row
// 2.
constexpr int kGalleryPerRow = 15;
constexpr float kGallerySpacing = 1024.0f / kGalleryPerRow;
constexpr float kGalleryRowFeet[2] = { 190, 310 };

// Puts the carried goods' picture on the hand bone when the animation shows the hand.
void ShowCarried(Pers& pers)
{
    PersAnimatedManager* set = pers.mCurrentAnimated;
    // The bone index is signed and negative when there is no such bone, so it is tested before the
    // cast to an unsigned type. The upper bound protects GetBone from an index beyond this
    // skeleton.
    if (pers.mCarriedGoods == 0 || set == nullptr || set->mSkeleton == nullptr || pers.mObjRightBone < 0
        || std::size_t(pers.mObjRightBone) >= set->mSkeleton->GetBoneCount())
        return;
    Ravelin::Bone* hand = set->mSkeleton->GetBone(std::uint16_t(pers.mObjRightBone));
    // Frame 0 or below means the hand is not shown, so nothing is placed on it. The picture number
    // is the goods index plus one: index 4 asks for picture 5.
    if (hand->mFrame > 0)
        pers.ApplyCorrection(hand, std::uint32_t(GoodsCodeToIndex(pers.mCarriedGoods) + 1), pers.mDirection, false);
}

// A gallery figure: stands where it was put and plays the names of its set in turn.
class GalleryFigure : public Pers {
public:
    // The animation manager gets the address of mPos, not a value, so a figure has to keep its
    // place in memory. BuildGallery makes each one with new and stores only pointers.
    GalleryFigure(const ListFile& list, Ravelin::Vector2 feet) : mFeet(feet)
    {
        mType = list.type;
        mLevelCode = list.levelCode;
        mPos = feet;
        mAnimatedList.push_back(new PersAnimatedManager(list.set, &mPos, list.file));
        mSet = list.set;
    }

    // Collects the set's animation names after the base class has loaded. If the manager or the
    // set is missing, mNames stays empty and PlayName does nothing.
    void Load() override
    {
        Pers::Load();
        // The figure's own placements of carried goods replace the empty table it was made with.
        delete mCorrection;
        mCorrection = new PersCorrectionTable();
        mCorrection->Load(FileOf(mSet), "ObjList");
        if (PersAnimationManager* sets = PersAnimationManager::getSingletonPtr()) {
            auto found = sets->mSets.find(mSet);
            if (found != sets->mSets.end())
                for (const auto& [name, animation] : found->second->mAnimations)
                    mNames.push_back(name);
        }
    }

    // The carried form when the set has one, else the plain name.
    const char* AnimSuffix(const std::string& name) const override
    {
        // The carried form of an animation has the same name with "1" at the end: "walk" becomes
        // "walk1" if the set has it. Names without such a form keep playing plain while goods are
        // carried.
        const PersAnimationManager* sets = PersAnimationManager::getSingletonPtr();
        if (mCarriedGoods != 0 && sets != nullptr && sets->Find(mSet, name + "1") != nullptr)
            return "1";
        return "";
    }

    // Takes any index and wraps it to this figure's own number of names, so one shared counter
    // serves sets of different sizes. Index 7 plays name 2 in a set of five and name 1 in a set of
    // three.
    void PlayName(std::size_t index)
    {
        if (mNames.empty())
            return;
        mShown = mNames[index % mNames.size()];
        PlayAnimation(mShown, 1);
    }

    // The base class runs first so that the animation advances; the position is put back
    // afterwards, or its movement would last into the next frame. The base result is ignored and
    // true is returned each time.
    bool Update(Ravelin::Real dt) override
    {
        Pers::Update(dt);
        // Walks and climbs move the feet at the cycle's end: the figure stays in its place.
        mPos = mFeet;
        return true;
    }

    void Draw() override
    {
        // The goods go on the hand bone before the base class draws, so that they appear in this
        // same frame.
        ShowCarried(*this);
        Pers::Draw();
    }

    // Set ids in kLists are all different, so the first match is the only one. Load passes an mSet
    // that came from the same table.
    static const char* FileOf(std::int32_t set)
    {
        for (const ListFile& list : kLists)
            if (list.set == set)
                return list.file;
        return "";
    }

    std::string mShown;
    std::vector<std::string> mNames;
    std::int32_t mSet = 0;
    Ravelin::Vector2 mFeet;
};

class GalleryWalker;
// The gallery's shared state. OnClick sets gSelected, and BuildGallery resets everything here. The
// pointers own nothing: the same objects are in the PersManager's list, and no code here deletes
// them.
GalleryWalker* gSelected = nullptr;
std::vector<GalleryFigure*> gGallery;
std::vector<GalleryWalker*> gWalkers;
// Only compared with the running level, never followed, so holding it after that level has ended
// does no harm.
const Level* gBuiltFor = nullptr;
// Counts up without limit; each figure wraps it in PlayName.
std::size_t gNameIndex = 0;

// A walker of the gallery: a click selects it, the `send` line sends it.
class GalleryWalker : public PersRun {
public:
    // The name pointer is kept as it is, so it must outlive the walker; the callers pass string
    // literals.
    GalleryWalker(std::int32_t set, std::uint8_t type, std::uint8_t levelCode, const char* file, const char* name)
        : mName(name)
    {
        mType = type;
        mLevelCode = levelCode;
        mAnimatedList.push_back(new PersAnimatedManager(set, &mPos, file));
        if (TableCost* costs = TableCost::getSingletonPtr())
            if (const CostEntry* cost = costs->FindCost(type)) {
                // Raises the level in the walker's own cost entry to the maximum. Without a cost
                // table or an entry for the type, mCost stays as the base class made it.
                mCost = *cost;
                mCost.level = mCost.maxLevel;
            }
    }

    // The base class decides whether the click counts. If it refuses, the earlier selection
    // stands.
    bool OnClick() override
    {
        if (!Pers::OnClick())
            return false;
        gSelected = this;
        GameLog("Gallery: %s selected at %.0f,%.0f", mName, double(mPos.x), double(mPos.y));
        return true;
    }

    // Goes back to standing when a path ends, facing the way the walker was already turned, and
    // logs the cell reached.
    void EndPathAnimation(std::int32_t i, std::int32_t j) override
    {
        PlayAnimation("stand", kKeepDirection);
        GameLog("Gallery: %s arrived at (%i,%i)", mName, i, j);
    }

    const char* mName;
};

// Registers the walker in three places: the PersManager's list, the level's clickable objects,
// without which it could not be selected, and gWalkers. It is loaded before it is placed and plays
// its first animation.
GalleryWalker* AddWalker(PersManager& people, Level& level, GalleryWalker* walker, int column, int row)
{
    people.mPersList.push_back(walker);
    walker->Load();
    walker->SetActive(true);
    walker->SetIJ(column, row);
    walker->PlayAnimation("stand", 1);
    level.AddClickable(walker);
    gWalkers.push_back(walker);
    return walker;
}

// Turns the mouse position into the game's logical coordinates, which the field and effects use.
// Without a renderer the mouse position is returned unconverted.
Ravelin::Vector2 Pointer(const Ravelin::InputManager& input)
{
    if (Ravelin::RenderSystem* renderer = Ravelin::RenderSystem::getSingletonPtr())
        return renderer->ToLogicalCoords(int(input.mMousePos.x), int(input.mMousePos.y));
    return input.mMousePos;
}


void BuildGallery(Level& level)
{
    // The old pointers are dropped before anything can fail. With no PersManager the level still
    // counts as built for, but the gallery is empty and nothing is selected.
    gSelected = nullptr;
    gGallery.clear();
    gWalkers.clear();
    gNameIndex = 0;
    gBuiltFor = &level;
    auto* people = dynamic_cast<PersManager*>(level.Find("PersManager"));
    if (people == nullptr)
        return;
    // Drawn and updated by the level's characters, not clickable.
    int n = 0;
    for (const ListFile& list : kLists) {
        // Entry 16 falls in column 1 of row 1: x is 68.27 * 1.5, about 102.4, and y is 310. The
        // added half centres a figure in its slot.
        const Ravelin::Vector2 feet(kGallerySpacing * (float(n % kGalleryPerRow) + 0.5f), kGalleryRowFeet[n / kGalleryPerRow]);
        auto* figure = new GalleryFigure(list, feet);
        people->mPersList.push_back(figure);
        // Load has to come before PlayName, since it fills the names that PlayName chooses from.
        figure->Load();
        figure->mActive = 0;
        figure->mInPlay = 1;
        figure->PlayName(0);
        gGallery.push_back(figure);
        ++n;
    }
    AddWalker(*people, level, new GalleryWalker(139, PERS_BUYER, BUYER_PEASANT, "peasantlist.lua", "peasant"), 1,
        kBottomFloor);
    AddWalker(*people, level, new GalleryWalker(132, PERS_GARDENER, 0, "gardenerlist.lua", "gardener"), 13,
        kMiddleFloor);
}

} // namespace

// This list must match the branches of RunGalleryCommand. Its last branch takes whatever is left
// as "upgrade", so a verb added only here would run an upgrade.
bool IsGalleryCommand(const std::string& verb)
{
    for (const char* ours : { "gallery", "name", "carry", "send", "dream", "upgrade", "label", "effect" })
        if (verb == ours)
            return true;
    return false;
}

bool RunGalleryCommand(const std::string& command, std::string& error)
{
    std::istringstream words(command);
    std::string verb;
    words >> verb;
    Level* level = Level::getSingletonPtr();
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    if (level == nullptr || input == nullptr || (verb != "gallery" && level != gBuiltFor)) {
        error = "no gallery on a running level";
        return false;
    }
    const Ravelin::Vector2 pointer = Pointer(*input);
    if (verb == "gallery") {
        BuildGallery(*level);
        GameLog("Gallery: %u figures", unsigned(gGallery.size()));
    } else if (verb == "name") {
        ++gNameIndex;
        for (GalleryFigure* figure : gGallery)
            figure->PlayName(gNameIndex);
        GameLog("Gallery: name %u", unsigned(gNameIndex));
    } else if (verb == "carry") {
        // The first figure decides for all of them, so they switch together. An empty gallery
        // counts as putting down.
        const bool carry = !gGallery.empty() && gGallery.front()->mCarriedGoods == 0;
        for (GalleryFigure* figure : gGallery) {
            figure->mCarriedGoods = carry ? kCarried : 0;
            // The same name index is played again, so each figure keeps its animation while its
            // goods change.
            figure->PlayName(gNameIndex);
        }
        GameLog("Gallery: goods %s", carry ? "carried" : "put down");
    } else if (verb == "label") {
        auto* labels = dynamic_cast<MoneyAnimation*>(level->Find("MoneyAnimation"));
        if (labels == nullptr) {
            error = "no money labels";
            return false;
        }
        labels->Add("+25", 0, pointer, 1, 1, 1, 1);
        GameLog("Gallery: label at %.0f,%.0f", double(pointer.x), double(pointer.y));
    } else if (verb == "effect") {
        int kind = -1;
        // A missing or unreadable number is refused before the range is tested.
        if (!(words >> kind) || kind < 0 || kind > 11) {
            error = "needs an effect kind 0..11";
            return false;
        }
        // An effect that is not placed is only logged; the command still counts as done. Send and
        // upgrade treat a refusal the same way.
        const bool placed = _GetGameParticleManager()->AddParticleToDQ(kind, pointer);
        GameLog("Gallery: effect %d at %.0f,%.0f %s", kind, double(pointer.x), double(pointer.y),
            placed ? "placed" : "not placed");
    } else if (gSelected == nullptr) {
        // The verbs handled above need no walker; those below use gSelected without testing it
        // again, so this check must stay between them.
        error = "no walker is selected";
        return false;
    } else if (verb == "send") {
        const AccessPoint cell { std::int32_t((pointer.x - gFieldOriginX) / gCellWidth),
            std::int32_t((pointer.y - gFieldOriginY) / gCellHeight), nullptr };
        const bool going = gSelected->GoTo(cell, 0);
        GameLog("Gallery: %s sent to (%i,%i): %s", gSelected->mName, cell.i, cell.j, going ? "walks" : "stays");
    } else if (verb == "dream") {
        // Steps from -1, no bubble, through 0 to 37 and round again: 36 gives 37, 37 gives -1, and
        // -1 gives 0.
        const std::int32_t frame = gSelected->GetFrameIndexDream() >= 37 ? -1 : gSelected->GetFrameIndexDream() + 1;
        gSelected->SetFrameIndexDream(frame);
        GameLog("Gallery: %s dream %i", gSelected->mName, frame);
    } else {
        const bool raised = gSelected->ShowUpgradeEffect();
        GameLog("Gallery: %s upgrade %s, level %u", gSelected->mName, raised ? "shown" : "refused",
            unsigned(gSelected->mUpgradeLevel));
    }
    return true;
}
