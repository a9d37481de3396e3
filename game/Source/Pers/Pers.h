#pragma once
// The base of every character of a level: its animation sets, feet position, target, price
// entry, thought bubble, hover mark, path preview and upgrade effect, and the operations every
// character class overrides as it needs. A character without any animation set (a test
// character, a buyer of an unknown kind) saves an empty record, is hovered around
// its feet and draws nothing of its own.
#include "Entity/AccessPoint.h"
#include "Entity/Clickable.h"
#include "Game/SaveLoad.h"
#include "Game/TableCost.h"
#include "Util/Types.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ravelin {
class AnimatedSprite;
class Bone;
class ParticleSystem;
class Sprite;
} // namespace Ravelin
class Entity;
class PersAnimatedManager;
class PersCorrectionTable;

// Class codes of the characters, kept in the clickable type byte.
enum PersType : std::uint8_t {
    PERS_GARDENER = 132,
    PERS_BOY = 133,
    PERS_FAIRY = 134,
    PERS_BUYER = 135,
    PERS_THIEF = 136,
};

// The buyer kinds: a level file's buyer code + 138 (mod 256).
enum BuyerType : std::uint8_t {
    BUYER_PEASANT = 139,
    BUYER_GIRL = 140,
    BUYER_PRINCE = 141,
    BUYER_SLEEPER = 142,
    BUYER_GENERAL = 143,
    BUYER_SMELLY = 144,
    BUYER_PROFESSOR = 145,
    BUYER_MUSICIAN = 146,
    BUYER_FATB = 147,
    BUYER_PRINCESS = 148,
    BUYER_SMELLY2 = 149,
    BUYER_FAT = 150,
    BUYER_COUNTESS = 151,
    BUYER_GRANDMA = 152,
};

class Pers : public Clickable, public Saveable {
public:
    // Bytes of the record with a set: 47 of fields, the set's 62.
    static constexpr std::size_t kRecordSize = 109;
    // The dream bubble's last picture.
    static constexpr std::int32_t kMaxDreamFrame = 37;
    // How far beyond the field's pixels a saved figure may stand (the fairy flies above it).
    static constexpr float kPositionMargin = 256.0f;
    static constexpr std::uint8_t kKeepDirection = 200;

    // Registers the record with the level's save registry, when there is one.
    Pers();

    // Clickable: the HUD shows the home's panel; nothing without a home.
    void ChangeGui() override;
    void OnGuiEvent() override;
    // The box x - 32 .. x + 32, y - 64 .. y + 32 around the root bone (the feet without a
    // set), edges inside.
    bool OnHover(const Ravelin::Vector2& point) override;
    // This frame's press over the hovered character, with the click locks clear: the panel,
    // the path preview, and for a worker its home selected on the worker's tab (panel mode 3).
    bool OnClick() override;

    ~Pers() override;
    // The subclass appends its sets first: the first set, the mark, the bubble, the path
    // preview, the carrying bone, the head offset and, for workers, the upgrade effect.
    virtual void Load();
    virtual void Reset() {}
    virtual void BuildPath() {}
    // Into or out of play: clickable, first-walk flag and in-play byte follow `on`; carried
    // goods and the dream clear; switching on also selects the first set and resets the
    // upgrade level.
    virtual void SetActive(bool on);
    // Buys one level up to the map shop's level: false, level kept at that cap, above it.
    virtual bool ShowUpgradeEffect();
    virtual void SetIJ(std::int32_t i, std::int32_t j);
    virtual void GetIJ(std::int32_t& i, std::int32_t& j) const;
    // Already on that point's cell: a GoTo there finds nothing to walk, which is not "no path".
    bool StandsAt(const AccessPoint& point) const
    {
        std::int32_t i = 0, j = 0;
        GetIJ(i, j);
        return i == point.i && j == point.j;
    }
    virtual bool IsBusy() const { return false; }
    virtual void SetFrameIndexDream(std::int32_t frame) { mDreamFrame = frame; }
    virtual std::int32_t GetFrameIndexDream() const { return mDreamFrame; }
    // The name of the form of an animation this character plays now: name + AnimSuffix(name).
    std::string GetAnimName(const std::string& name) const { return name + AnimSuffix(name); }
    // "1" while carrying goods, "" otherwise; kinds with more forms say so.
    virtual const char* AnimSuffix(const std::string& name) const;
    // Starts the named animation (through GetAnimName); 200 keeps the direction. Nothing
    // without a set.
    virtual void PlayAnimation(const std::string& name, std::uint8_t direction);
    // Sends the character to a point; false when it cannot go there.
    virtual bool GoTo(const AccessPoint& target, std::int32_t mode);
    // An order from a level object or the manager: the shop's 1 catches the goods thrown and 2
    // sends a refused buyer away; a worker's 0 is its building's door opening.
    virtual void OnCommand(std::int32_t) {}
    virtual void PlayIdle(Ravelin::Real) {}
    // The current animation reached its end.
    virtual bool EndAnimation() { return true; }
    // The preview and upgrade effects, then the animation; EndAnimation at its end.
    virtual bool Update(Ravelin::Real dt);
    virtual void DrawDream();
    virtual void Draw();

    // The record: empty without a set; a damaged one fails the reader.
    void Save(SaveWriter& file) override;
    void Load(SaveReader& file) override;

    void SetPersAnimated(std::uint16_t index);
    void SetDirection(std::uint8_t direction);
    // The in-level price of the next level, clamped to the last pair; 0 without prices.
    std::uint16_t GetNextUpgradeCost() const;
    // Places a carried picture on the bone from the correction table of the current animation.
    void ApplyCorrection(Ravelin::Bone* bone, std::uint32_t key, std::uint8_t direction, bool scaleOnly);
    void DrawMarkAndPath();
    std::uint16_t GetObjBuyCount() const { return mObjBuyCount; }

    // The root bone's position, or the feet without a set.
    Ravelin::Vector2 RootPosition() const;
    bool HasSet() const { return mCurrentAnimated != nullptr; }

    CostEntry mCost;                                      // keyed by the class code
    PersAnimatedManager* mCurrentAnimated = nullptr;      // one of mAnimatedList
    Ravelin::SafeVector<PersAnimatedManager*> mAnimatedList { "Pers::mAnimatedList" }; // owned
    std::uint16_t mAnimatedIndex = 0;
    std::uint16_t mUpgradeLevel = 0;
    Ravelin::Vector2 mPos;                                // the feet, in the 1024 x 768 space
    Entity* mHome = nullptr;                              // a worker's building or garden
    AccessPoint mTarget { -1, -1, nullptr };              // where it was last sent
    std::uint8_t mDirection = 0;                          // 0 left, 1 right, 2 up, 3 down
    std::uint8_t mInPlay = 0;
    Ravelin::Sprite* mMarkSprite = nullptr;               // owned by SpriteManager
    Ravelin::AnimatedSprite* mDreamSprite = nullptr;      // owned by SpriteManager
    std::int32_t mDreamFrame = -1;    // thought bubble frame (a buyer's: the goods wanted), -1 none
    std::uint8_t mBusy = 0;
    std::int32_t mObjRightBone = -1;                      // the bone carried goods are shown on
    GoodsType mCarriedGoods = 0;
    Ravelin::Real mAnimSpeed = 1;
    Ravelin::Real mWalkSpeed = 1;
    // A worker's first walk after activation; a buyer's lock against the shop's recount.
    std::uint8_t mArrival = 1;
    Ravelin::Real mIdleTimer = 0;                         // since the current animation started
    std::vector<Ravelin::ParticleSystem*> mPathEffects;   // "char_path", "char_endpath"
    std::uint16_t mObjBuyCount = 0;                       // shop cells reserved for a buyer
    std::int32_t mWantedCount = 1;                        // how many items a buyer takes
    std::uint8_t mLevelCode = 0;                          // the code the level file asked for it with
    PersCorrectionTable* mCorrection = nullptr;           // owned
    std::uint8_t mClicked = 0;
    Ravelin::Vector2 mHeadOffset { 0, -40 };
    std::string mAnimName; // PlayAnimation's last full name, kept for its storage
    Ravelin::Vector2 mDreamPos;
    Ravelin::ParticleSystem* mUpgradeEffect = nullptr;    // workers' only
    std::uint8_t mDreamHidden = 0;
    // Load has run: the manager does not load a character its maker loaded already (a second
    // load would add a second mark, bubble and path preview).
    std::uint8_t mLoaded = 0;
};
