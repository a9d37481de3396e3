/*
 * Common behaviour of the things placed in a level: upgrading within the limits of the price
 * record, default answers for thieves and walkers, the upgrade button, and saving. Construction
 * registers the entity with the save manager. Save and Load must keep the same field order, and
 * Load fills the entity only once the whole record has been read and checked.
 */
#include "Entity/Entity.h"

#include "Game/GameLog.h"
#include "Game/LevelTaskInfo.h"
#include "Gui/GuiButton.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Util/StringConv.h"

Entity::Entity() : EntityTask(this)
{
    GameLog("Entity::Entity()");
    _GetSaveLoadManager()->Register(this);
}

Entity::~Entity() = default;

bool Entity::Upgrade()
{
    ++mUpgradeLevel;
    if (mUpgradeLevel > mCost.level) {
        mUpgradeLevel = mCost.level;
        return false;
    }
    if (Ravelin::SoundManager* sounds = Ravelin::SoundManager::getSingletonPtr())
        if (Ravelin::Sound* sound = sounds->Get("upgrade"))
            sound->Play(false);
    return true;
}

bool Entity::IsEmpty(std::uint8_t, std::int32_t, std::int32_t)
{
    return true;
}

bool Entity::Steal(std::uint8_t, std::int32_t, std::int32_t)
{
    return true;
}

// By default the entity is used from its own cell, whatever the code. A null out is allowed and
// the answer is still true.
bool Entity::GetAccessPoint(AccessPoint* out, std::uint8_t)
{
    if (out != nullptr)
        *out = AccessPoint{mCellI, mCellJ, this};
    return true;
}

bool Entity::CanUpgrade() const
{
    return mUpgradeLevel < mCost.level && mUpgradeLevel < mCost.maxLevel;
}

void Entity::UpdateUpgradeButton(std::uint16_t price, Ravelin::GuiButton* button)
{
    if (button == nullptr)
        return;
    button->mDisabled = false;
    button->SetAlpha(1);
    // With maxLevel 3 and mCost.level 1, level 0 shows the price, level 1 a blank disabled button
    // in frame 1, and level 3 the finished mark. The finished case is tested first, because a
    // fully raised building also meets the second condition.
    if (mUpgradeLevel == mCost.maxLevel) {
        button->SetFrame(0);
        button->SetText(u"\u263A");
        button->mDisabled = true;
    } else if (mUpgradeLevel >= mCost.level) {
        button->mDisabled = true;
        button->SetFrame(1);
        // An explicit text is drawn over the caption, so a price shown before goes too.
        button->SetCaption("");
        button->SetText(u"");
    } else {
        const std::string digits = Ravelin::UIntToString(price);
        button->SetText(std::u16string(digits.begin(), digits.end()));
        button->SetFrame(0);
        button->mDisabled = std::int32_t(price) > _GetLevelTaskInfo()->GetMoney();
    }
}

void Entity::Save(SaveWriter& file)
{
    file.WriteU8(mActive);
    file.WriteU8(mType);
    EntityTask::Save(file);
    file.WriteU16(mUpgradeLevel);
    file.WriteU8(mSide);
    file.WriteU8(mWorkerInside);
}

void Entity::Load(SaveReader& file)
{
    const std::uint8_t active = file.ReadU8();
    const std::uint8_t type = file.ReadU8();
    if (!file.Failed() && !AcceptsSavedType(type)) {
        GameLog("Level save: entity %d of type %u holds a record of type %u", static_cast<int>(mId), unsigned(mType),
            unsigned(type));
        file.Fail();
    }
    if (file.Failed())
        return;
    // The queue is read into a spare one, so a damaged record changes nothing here.
    EntityTask queue;
    queue.EntityTask::Load(file);
    const std::uint16_t level = file.ReadU16();
    const std::uint8_t side = file.ReadU8();
    const std::uint8_t inside = file.ReadU8();
    if (file.Failed())
        return;
    // The level is checked against the mCost the entity already holds, so that record must be
    // filled before loading: with maxLevel 3, a saved level 4 fails the file.
    if (level > mCost.maxLevel || (side != 0 && side != 1 && side != kSideUndecided)) {
        GameLog("Level save: entity %d with upgrade level %u of %u, side %u", static_cast<int>(mId), unsigned(level),
            unsigned(mCost.maxLevel), unsigned(side));
        file.Fail();
        return;
    }
    mActive = active;
    mType = type; // the same byte, except where a kind accepts others (a plant's crop)
    mTasks = queue.mTasks;
    mMaxTasks = queue.mMaxTasks;
    mUpgradeLevel = level;
    mSide = side;
    mWorkerInside = inside;
}
