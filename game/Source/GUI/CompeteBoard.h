#pragma once
// The world map's progress boards, driven by the levels won for the first time: the hero's money
// board (a bar and "money / goal") from one map setting on, and from another the race board, a
// ranking of up to five rival farmers whose bars advance by their own speeds, who overtake each
// other and of whom some drop out at two stage changes until two are left. The map holds the
// list; the profile saves and loads it with the bought upgrades.
#include "Util/Types.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <deque>

class SaveReader;
class SaveWriter;
namespace Ravelin {
class AnimatedSprite;
class GuiContainer;
class Sprite;
} // namespace Ravelin

class ProgressBoard {
public:
    using Real = Ravelin::Real;

    virtual ~ProgressBoard() = default;
    // Graphics only.
    virtual void Load() = 0;
    // The game state back to a new player's.
    virtual void Reset() = 0;
    // False while the board is not shown.
    virtual bool Update(Real dt) = 0;
    virtual void Draw() = 0;
    // One level won for the first time while the board is current.
    virtual void Advance() = 0;
    virtual void Save(SaveWriter& file) const = 0;
    // Reset, then the board's record when there is a file. False when the record is cut or
    // out of range: the board is then left reset and nothing after the bad field is read.
    virtual bool Load(SaveReader* file) = 0;

    std::uint8_t mShown = 0;
};

// One rival of the race board.
class CompeteRival {
public:
    using Real = Ravelin::Real;

    enum State : int { IDLE = 0, FADING_IN = 1, MOVING = 2, LEAVING = 3, GONE = 4 };

    virtual ~CompeteRival() = default;
    void Update(Real dt);

    int mId = 10; // 10..14, chooses the face
    int mState = IDLE;
    Real mSpeed = 0;    // progress per advance
    Real mProgress = 0; // 0..100
    Ravelin::Vector2 mPos;
    std::uint8_t mReserved = 1; // kept in the file, never used
    Real mAlpha = 1;
    Real mVy = 0; // pixels per second of a move
    Ravelin::Vector2 mTarget;
    Real mPhase = 0; // of the leave blinking

    // Bytes of one rival in the save file.
    static constexpr std::size_t kRecordSize = 45;
};

// The race board.
class CompeteBoard : public ProgressBoard {
public:
    static constexpr int kMaxRivals = 5;
    static constexpr int kBarWidth = 145;

    CompeteBoard();
    ~CompeteBoard() override;
    CompeteBoard(const CompeteBoard&) = delete;
    CompeteBoard& operator=(const CompeteBoard&) = delete;

    void Load() override;
    void Reset() override;
    bool Update(Real dt) override;
    void Draw() override;
    void Advance() override;
    void Save(SaveWriter& file) const override;
    bool Load(SaveReader* file) override;

    // Face frame of a rival id; an unknown id is reported and gives 0.
    static int GetRivalSlot(int id);
    // Every third advance of the program changes speeds; tests start the count again.
    static void ResetAdvanceCounter();
    static int GetAdvanceCounter();

    // Stage event 3 (three rivals left) or 2 (two left): the leavers start leaving and the
    // others get the speeds of the next stage; with restart the three of event 3 go back to 30.
    void StageEvent(int event, bool restart = true);
    void DeleteRivals(std::size_t from);
    bool SwapRunning() const { return mSwapFirst >= 0 && mSwapSecond >= 0; }

    int mStage = 0; // 0 five rivals, 1 three, 2 two
    Ravelin::AnimatedSprite* mMount = nullptr; // owned by SpriteManager, as all five
    Ravelin::AnimatedSprite* mIcons = nullptr;
    Ravelin::Sprite* mJoint = nullptr;
    Ravelin::Sprite* mBar = nullptr;
    Ravelin::Sprite* mBarMount = nullptr;
    std::deque<CompeteRival*> mRivals; // the ranking, leader first; owned
    Ravelin::Vector2 mBoardPos { 10, 10 };
    std::uint8_t mStageChanging = 0;
    Real mFade = 1;
    int mSwapFirst = -1;
    int mSwapSecond = -1;
    int mFinishCount = 0;
    int mPendingEvent = -1;

private:
    void Clear();
    CompeteRival* Rival(int index) const;
    // The bar image's whole source rectangle, cut from the left as the bar empties.
    Ravelin::Rect mBarRect;
};

// The hero's money board.
class TobbProgressGui : public ProgressBoard {
public:
    // Money added by the k-th advance: 148 × k.
    static constexpr std::uint32_t kMoneyStep = 148;
    static constexpr int kBarWidth = 153;

    void Load() override;
    void Reset() override;
    bool Update(Real dt) override;
    void Draw() override;
    void Advance() override;
    void Save(SaveWriter& file) const override;
    bool Load(SaveReader* file) override;

    // The money shown, at most the goal; the bar and "money / goal" follow.
    void SetMoney(std::uint32_t money);
    void SetMax(std::uint32_t money);

    Ravelin::GuiContainer* mGui = nullptr; // owned by GuiManager
    std::uint32_t mMaxMoney = 0;
    std::uint32_t mMoney = 0;
    Real mReserved = 1; // kept in the file, never used
    int mAdvances = 0;

private:
    Ravelin::Rect mBarRect;
    bool mHaveBarRect = false;
};

// The two boards and which of them the map shows.
class ProgressBoardList {
public:
    using Real = Ravelin::Real;

    enum : int { BOARD_RACE = 0, BOARD_HERO = 1, BOARD_NONE = 2 };

    ProgressBoardList();
    ~ProgressBoardList();
    ProgressBoardList(const ProgressBoardList&) = delete;
    ProgressBoardList& operator=(const ProgressBoardList&) = delete;

    // Makes the two boards (when not yet made) and loads their graphics.
    void Load();
    // The current board's, every map frame.
    void Update(Real dt);
    void Draw();
    // A level won for the first time raised the reached level to `reached`: the hero board from
    // `startLevel` on, the race board from `swapLevel` on. The board chosen is shown and advanced
    // once; the one it replaces is hidden. Below `startLevel` nothing happens.
    void Advance(int reached, int startLevel, int swapLevel);
    void Save(SaveWriter& file) const;
    // The block of the upgrades file. A file that ends where the block would begin loads with
    // the boards reset; false for a cut or refused block, after which the boards are reset.
    bool Load(SaveReader& file);
    // Both boards reset, none current (a new player, or a profile without the block).
    void Reset();

    ProgressBoard* GetCurrentBoard() const;
    CompeteBoard* GetRace() const;
    TobbProgressGui* GetHero() const;

    int mCurrent = BOARD_NONE;
    Ravelin::SafeVector<ProgressBoard*> mBoards { "ProgressBoardList::mBoards" }; // owned

private:
    void MakeBoards();
};

// The map's list, for the profile's save and load; null while there is none.
extern ProgressBoardList* gProgressBoards;
