#pragma once
// What the tutorial's trigger routines see of the running game, and the hints it shows. The game
// fills it from the live level and the hint manager (LiveEducationView); tests give their own.
#include "Entity/EntityType.h"
#include "Util/Types.h"

#include <cstdint>
#include <string>

class EducationView {
public:
    virtual ~EducationView() = default;

    // Level objects by kind; a kind the level lacks answers false / 0.
    virtual bool HasEntity(EntityType type) const = 0;
    // Its pressed state is set (the player clicked it and the selection has not moved on).
    virtual bool IsSelected(EntityType type) const = 0;
    // The tab of its HUD sub-panel.
    virtual std::int32_t GetTab(EntityType type) const = 0;
    virtual std::int32_t GetQueueLength(EntityType type) const = 0;
    // A bed or building site the player has not bought yet.
    virtual bool IsForSale(EntityType type) const = 0;
    // The garden's gardener is in play.
    virtual bool IsGardenerActive() const = 0;
    // The storehouse's or the shop's cells hold anything.
    virtual bool HoldsGoods(EntityType type) const = 0;

    virtual std::int32_t GetBuyersOnField() const = 0;
    virtual bool FindIdleSleeper(Ravelin::Vector2* pos) const = 0;
    virtual std::int32_t GetThievesReleased() const = 0;
    virtual bool IsThiefInBush() const = 0;

    virtual std::int32_t GetLadderType(int column, int row) const = 0;
    // The rope's pressed place (1-based board, 0 just bought, -1 none) and its boards left.
    virtual std::int32_t GetRopePressedPlace() const = 0;
    virtual std::int32_t GetRopePlaceCount() const = 0;

    virtual std::int32_t GetMoney() const = 0;
    virtual std::int32_t GetLevelNumber() const = 0;
    // The open game window's id; GMT_NONE when none is open.
    virtual std::uint8_t GetCurrentWindow() const = 0;
    // The page the storehouse window (window 0) shows.
    virtual std::uint8_t GetStorehousePage() const = 0;
    // The storehouse window's shown page has goods marked.
    virtual bool StorehouseHasMarks() const = 0;

    // The hint manager, as the tutorial uses it: its file's hints, a priority-2 request for this
    // frame, hiding the current hint, and whether the named hint was clicked this frame.
    virtual void LoadHints(const std::string& file) = 0;
    virtual void ShowHint(const std::string& name, const Ravelin::Vector2& pos) = 0;
    virtual void HideHint() = 0;
    virtual bool IsHintClicked(const std::string& name) = 0;
    // The named hint is on screen (past its wait, fading in or shown).
    virtual bool IsHintShown(const std::string& name) const = 0;
    // The left button went down this frame.
    virtual bool IsPressed() const = 0;
    // This frame's press is taken: nothing else acts on it, now or at its release.
    virtual void TakePress() = 0;
};

// The running game: the level singleton's objects, the level's account, Main's windows and hints.
// Every question about something that does not exist answers as if it were absent.
class LiveEducationView : public EducationView {
public:
    bool HasEntity(EntityType type) const override;
    bool IsSelected(EntityType type) const override;
    std::int32_t GetTab(EntityType type) const override;
    std::int32_t GetQueueLength(EntityType type) const override;
    bool IsForSale(EntityType type) const override;
    bool IsGardenerActive() const override;
    bool HoldsGoods(EntityType type) const override;
    std::int32_t GetBuyersOnField() const override;
    bool FindIdleSleeper(Ravelin::Vector2* pos) const override;
    std::int32_t GetThievesReleased() const override;
    bool IsThiefInBush() const override;
    std::int32_t GetLadderType(int column, int row) const override;
    std::int32_t GetRopePressedPlace() const override;
    std::int32_t GetRopePlaceCount() const override;
    std::int32_t GetMoney() const override;
    std::int32_t GetLevelNumber() const override;
    std::uint8_t GetCurrentWindow() const override;
    std::uint8_t GetStorehousePage() const override;
    bool StorehouseHasMarks() const override;
    void LoadHints(const std::string& file) override;
    void ShowHint(const std::string& name, const Ravelin::Vector2& pos) override;
    void HideHint() override;
    bool IsHintClicked(const std::string& name) override;
    bool IsHintShown(const std::string& name) const override;
    bool IsPressed() const override;
    void TakePress() override;

    static LiveEducationView& Instance();
};
