// "characters": a debug view of every character figure and of the walking, effects and labels.
// Three floors: the top one (cut at column 8) joined to the middle one by a bought rope at
// column 3 and a rope site for sale at column 12 (the only way to the top's right part), the
// middle one to the bottom one by a wooden ladder, stairs and a teleport; the storehouse on the
// bottom floor. Above them a gallery of one figure per animation list, each showing the name
// it plays; a peasant and a gardener walk.
//   N   every figure plays its next animation name (the set's names in order)
//   C   the figures carry goods or put them down
//   left click selects a walker (and shows its path preview), right click sends it there
//   D   the selected walker's thought bubble: none, then frames 0 to 37
//   U   the selected walker's upgrade
//   M   "+25" floats at the pointer; 0 to 9, F1 and F2 fire game effect kinds 0 to 11 there
#include "App/InputManager.h"
#include "Demo/Levels/DemoLevel.h"
#include "Demo/Levels/LevelDemo.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityRope.h"
#include "Game/FieldCodes.h"
#include "Game/GameField.h"
#include "Game/GameLog.h"
#include "Game/GameParticleManager.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Game/TableCost.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersAnimationManager.h"
#include "Pers/PersCorrectionTable.h"
#include "Pers/PersManager.h"
#include "Pers/PersRun.h"
#include "Render/RenderSystem.h"
#include "Scenes/MoneyAnimation.h"
#include "Util/FrameSequences.h"
#include "Util/Skeleton.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kTopFloor = 15;
constexpr int kMiddleFloor = 19;
constexpr int kBottomFloor = 23;
constexpr int kTopGapColumn = 8;
constexpr int kRopeColumn = 3;
constexpr int kRopeSiteColumn = 12;
constexpr int kLadderColumn = 5;
constexpr int kStairsColumn = 8;
constexpr int kTeleportColumn = 11;
constexpr int kStorehouseColumn = 14;
constexpr int kKeyF1 = 112;
constexpr int kKeyF2 = 113;
constexpr GoodsType kCarried = GOODS_CARROT;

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
constexpr int kGalleryPerRow = 15;
constexpr float kGallerySpacing = 1024.0f / kGalleryPerRow;
constexpr float kGalleryRowFeet[2] = { 190, 310 };

bool IsCharactersDemo()
{
    const LevelDemoEntry* demo = CurrentLevelDemo();
    return demo != nullptr && std::strcmp(demo->name, "characters") == 0;
}

bool Pressed(const Ravelin::InputManager& input, int key)
{
    return (input.mKeys[key] & 0x80) != 0 && (input.mPrevKeys[key] & 0x80) == 0;
}

// Puts the carried goods' picture on the hand bone when the animation shows the hand.
void ShowCarried(Pers& pers)
{
    PersAnimatedManager* set = pers.mCurrentAnimated;
    if (pers.mCarriedGoods == 0 || set == nullptr || set->mSkeleton == nullptr || pers.mObjRightBone < 0
        || std::size_t(pers.mObjRightBone) >= set->mSkeleton->GetBoneCount())
        return;
    Ravelin::Bone* hand = set->mSkeleton->GetBone(std::uint16_t(pers.mObjRightBone));
    if (hand->mFrame > 0)
        pers.ApplyCorrection(hand, std::uint32_t(GoodsCodeToIndex(pers.mCarriedGoods) + 1), pers.mDirection, false);
}

// A gallery figure: stands where it was put and plays the names of its set in turn.
class GalleryFigure : public Pers {
public:
    GalleryFigure(const ListFile& list, Ravelin::Vector2 feet) : mFeet(feet)
    {
        mType = list.type;
        mLevelCode = list.levelCode;
        mPos = feet;
        mAnimatedList.push_back(new PersAnimatedManager(list.set, &mPos, list.file));
        mSet = list.set;
    }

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
        const PersAnimationManager* sets = PersAnimationManager::getSingletonPtr();
        if (mCarriedGoods != 0 && sets != nullptr && sets->Find(mSet, name + "1") != nullptr)
            return "1";
        return "";
    }

    void PlayName(std::size_t index)
    {
        if (mNames.empty())
            return;
        mShown = mNames[index % mNames.size()];
        PlayAnimation(mShown, 1);
    }

    bool Update(Ravelin::Real dt) override
    {
        Pers::Update(dt);
        // Walks and climbs move the feet at the cycle's end: the figure stays in its place.
        mPos = mFeet;
        return true;
    }

    void Draw() override
    {
        ShowCarried(*this);
        Pers::Draw();
    }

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

class DemoWalker;
DemoWalker* gSelected = nullptr;
std::vector<GalleryFigure*> gGallery;
std::vector<DemoWalker*> gWalkers;
const Level* gBuiltFor = nullptr;
std::size_t gNameIndex = 0;

// A walker of the demo: a click selects it, the demo's right click sends it.
class DemoWalker : public PersRun {
public:
    DemoWalker(std::int32_t set, std::uint8_t type, std::uint8_t levelCode, const char* file, const char* name)
        : mName(name)
    {
        mType = type;
        mLevelCode = levelCode;
        mAnimatedList.push_back(new PersAnimatedManager(set, &mPos, file));
        if (TableCost* costs = TableCost::getSingletonPtr())
            if (const CostEntry* cost = costs->FindCost(type)) {
                mCost = *cost;
                mCost.level = mCost.maxLevel;
            }
    }

    bool OnClick() override
    {
        if (!Pers::OnClick())
            return false;
        gSelected = this;
        GameLog("Characters demo: %s selected at %.0f,%.0f", mName, double(mPos.x), double(mPos.y));
        return true;
    }

    void EndPathAnimation(std::int32_t i, std::int32_t j) override
    {
        PlayAnimation("stand", kKeepDirection);
        GameLog("Characters demo: %s arrived at (%i,%i)", mName, i, j);
    }

    const char* mName;
};

void FloorRow(GameField& field, int row, int gap)
{
    for (int c = 0; c < GameField::kColumns; ++c)
        if (c != gap)
            field.SetGroundCode(c, row, static_cast<std::uint16_t>(2 + c % 5));
}

// A bought connection from the upper floor's row down to the lower floor's, both rows included.
// A teleport rides only the rope cells between the floors (it lands on the row past them), so
// its floor rows keep the connection's ground codes but lose the rope cells.
void Connection(GameField& field, int column, int top, int last, int type)
{
    for (int r = top; r <= last; ++r)
        field.SetObjectCode(column, r, FieldCodes::kObjectRope);
    EntityRope::WriteConnection(field, column, top, type);
    if (type == 4) {
        field.SetObjectCode(column, top, 0);
        field.SetObjectCode(column, last, 0);
    }
}

DemoWalker* AddWalker(PersManager& people, Level& level, DemoWalker* walker, int column, int row)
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

Ravelin::Vector2 Pointer(const Ravelin::InputManager& input)
{
    if (Ravelin::RenderSystem* renderer = Ravelin::RenderSystem::getSingletonPtr())
        return renderer->ToLogicalCoords(int(input.mMousePos.x), int(input.mMousePos.y));
    return input.mMousePos;
}

std::u16string Widen(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

} // namespace

void BuildCharactersDemo(Level& level, std::uint16_t)
{
    BuildDemoLevel(level, *FindDemoLevelRow(1));
    level.mTaskInfo->mMoney = 5000;
    gSelected = nullptr;
    gGallery.clear();
    gWalkers.clear();
    gNameIndex = 0;
    gBuiltFor = &level;
    GameField* field = FindField(level);
    auto* people = dynamic_cast<PersManager*>(level.Find("PersManager"));
    if (field == nullptr || people == nullptr)
        return;
    FloorRow(*field, kTopFloor, kTopGapColumn);
    FloorRow(*field, kMiddleFloor, -1);
    FloorRow(*field, kBottomFloor, -1);

    Connection(*field, kRopeColumn, kTopFloor, kMiddleFloor, 1);
    Connection(*field, kLadderColumn, kMiddleFloor, kBottomFloor, 2);
    Connection(*field, kStairsColumn, kMiddleFloor, kBottomFloor, 3);
    Connection(*field, kTeleportColumn, kMiddleFloor, kBottomFloor, 4);
    // The site for sale: the top shows the sale code, the last cell keeps the floor.
    for (int r = kTopFloor; r <= kMiddleFloor; ++r)
        field->SetObjectCode(kRopeSiteColumn, r, 1);
    field->SetGroundCode(kRopeSiteColumn, kTopFloor, 66);
    for (int r = kTopFloor + 1; r < kMiddleFloor; ++r)
        field->SetGroundCode(kRopeSiteColumn, r, 0);
    auto* rope = new EntityRope();
    rope->mType = ENTITY_ROPE;
    level.mEntities->Register(rope);
    level.AddClickable(rope);
    rope->AddRopePoint(kRopeSiteColumn, kTopFloor);
    AddDemoStorehouse(level, kStorehouseColumn, kBottomFloor);

    // The gallery: drawn and updated by the level's characters, not clickable.
    int n = 0;
    for (const ListFile& list : kLists) {
        const Ravelin::Vector2 feet(kGallerySpacing * (float(n % kGalleryPerRow) + 0.5f), kGalleryRowFeet[n / kGalleryPerRow]);
        auto* figure = new GalleryFigure(list, feet);
        people->mPersList.push_back(figure);
        figure->Load();
        figure->mActive = 0;
        figure->mInPlay = 1;
        figure->PlayName(0);
        gGallery.push_back(figure);
        ++n;
    }
    AddWalker(*people, level, new DemoWalker(139, PERS_BUYER, BUYER_PEASANT, "peasantlist.lua", "peasant"), 1,
        kBottomFloor);
    AddWalker(*people, level, new DemoWalker(132, PERS_GARDENER, 0, "gardenerlist.lua", "gardener"), 13,
        kMiddleFloor);
}

void UpdateCharactersDemoKeys()
{
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    Level* level = Level::getSingletonPtr();
    if (!IsCharactersDemo() || input == nullptr || level == nullptr || level != gBuiltFor)
        return;
    const Ravelin::Vector2 pointer = Pointer(*input);
    if (Pressed(*input, 'N')) {
        ++gNameIndex;
        for (GalleryFigure* figure : gGallery)
            figure->PlayName(gNameIndex);
        GameLog("Characters demo: name %u", unsigned(gNameIndex));
    }
    if (Pressed(*input, 'C')) {
        const bool carry = !gGallery.empty() && gGallery.front()->mCarriedGoods == 0;
        for (GalleryFigure* figure : gGallery) {
            figure->mCarriedGoods = carry ? kCarried : 0;
            figure->PlayName(gNameIndex);
        }
        GameLog("Characters demo: goods %s", carry ? "carried" : "put down");
    }
    if (input->RightClicked() && gSelected != nullptr) {
        const AccessPoint cell { std::int32_t((pointer.x - gFieldOriginX) / gCellWidth),
            std::int32_t((pointer.y - gFieldOriginY) / gCellHeight), nullptr };
        const bool going = gSelected->GoTo(cell, 0);
        GameLog("Characters demo: %s sent to (%i,%i): %s", gSelected->mName, cell.i, cell.j, going ? "walks" : "stays");
    }
    if (Pressed(*input, 'D') && gSelected != nullptr) {
        const std::int32_t frame = gSelected->GetFrameIndexDream() >= 37 ? -1 : gSelected->GetFrameIndexDream() + 1;
        gSelected->SetFrameIndexDream(frame);
        GameLog("Characters demo: %s dream %i", gSelected->mName, frame);
    }
    if (Pressed(*input, 'U') && gSelected != nullptr) {
        const bool raised = gSelected->ShowUpgradeEffect();
        GameLog("Characters demo: %s upgrade %s, level %u", gSelected->mName, raised ? "shown" : "refused",
            unsigned(gSelected->mUpgradeLevel));
    }
    if (Pressed(*input, 'M'))
        if (auto* labels = dynamic_cast<MoneyAnimation*>(level->Find("MoneyAnimation"))) {
            labels->Add("+25", 0, pointer, 1, 1, 1, 1);
            GameLog("Characters demo: label at %.0f,%.0f", double(pointer.x), double(pointer.y));
        }
    for (int kind = 0; kind < 12; ++kind) {
        const int key = kind < 10 ? '0' + kind : (kind == 10 ? kKeyF1 : kKeyF2);
        if (Pressed(*input, key)) {
            const bool placed = _GetGameParticleManager()->AddParticleToDQ(kind, pointer);
            GameLog("Characters demo: effect %d at %.0f,%.0f %s", kind, double(pointer.x), double(pointer.y),
                placed ? "placed" : "not placed");
        }
    }
}

void DrawCharactersDemo()
{
    Level* level = Level::getSingletonPtr();
    Ravelin::FontManager* fonts = Ravelin::FontManager::getSingletonPtr();
    if (!IsCharactersDemo() || level == nullptr || level != gBuiltFor || fonts == nullptr)
        return;
    Ravelin::Font* font = fonts->GetFont("font01.fnt");
    if (font == nullptr)
        return;
    const Ravelin::Colour white(1, 1, 1, 1);
    int n = 0;
    for (const GalleryFigure* figure : gGallery) {
        // Alternate heights, so long names of neighbours do not run into each other.
        const Ravelin::Real y = figure->mFeet.y + 4 + Ravelin::Real(n % 2) * 12;
        font->DrawText(Ravelin::Rect(figure->mFeet.x - 60, y, figure->mFeet.x + 60, y + 12), Widen(figure->mShown), 0.55f,
            0.55f, Ravelin::ALIGN_HCENTER | Ravelin::ALIGN_TOP, white, 1, 1);
        ++n;
    }
    std::string selection = "walker: ";
    selection += gSelected != nullptr ? gSelected->mName : "none";
    if (gSelected != nullptr)
        selection += ", dream " + std::to_string(gSelected->GetFrameIndexDream()) + ", level "
            + std::to_string(gSelected->mUpgradeLevel);
    const std::string lines[] = { selection,
        "left click selects a walker, right click sends it; D dream, U upgrade",
        "N next name, C goods; M +25 at the pointer, 0-9 F1 F2 effects 0-11 there" };
    // At the top right, beside the entity list.
    Ravelin::Real y = 44;
    for (const std::string& line : lines) {
        font->DrawText(Ravelin::Rect(400, y, 1016, y + 16), Widen(line), 0.7f, 0.7f, Ravelin::ALIGN_RIGHT | Ravelin::ALIGN_TOP,
            white, 1, 1);
        y += 16;
    }
}
