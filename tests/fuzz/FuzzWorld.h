#pragma once
// What every fuzz target shares: one set of engine services made on the first input and kept
// (log lines dropped after each input), the input written to a data file on the search path,
// assertion reports turned into an exception the target catches, as the tests' hook does, and
// Lua states bounded in time and memory.
#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "Gui/FontManager.h"
#include "Gui/GuiManager.h"
#include "Particle/ParticleManager.h"
#include "Script/locale_manager.h"
#include "Util/SkeletonManager.h"

#include "support/DrawHarness.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fuzz {

struct AssertRaised {
    std::string message;
};

struct World : testsupport::DrawHarness {
    World();
    ~World() override;

    std::unique_ptr<Ravelin::TimerManager> timer;
    std::unique_ptr<Ravelin::LocaleManager> locale;
    std::unique_ptr<Ravelin::InputManager> input;
    std::unique_ptr<Ravelin::GuiManager> gui;
    std::unique_ptr<Ravelin::FontManager> fonts;
    std::unique_ptr<Ravelin::ParticleManager> particles;
    std::unique_ptr<Ravelin::SkeletonManager> skeletons;
};

// The one world, made on first use.
World& GetWorld();

// Writes the input as `name` in the world's data folder and drops the log lines so far.
void WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size);

// False for a precompiled chunk, which the loader refuses before any reader runs. Every Lua state
// the world's scripts make is bounded in instructions and memory, so a script that loops or
// grows without end fails as a damaged one would.
bool IsDataScript(const std::uint8_t* data, std::size_t size);

// The globals the script defines that are tables (at most 16, in name order), read by running it
// in a state of its own, so every reader is tried on every table the input makes.
std::vector<std::string> TableNames(const std::string& file);

// Runs the step; an assertion report ends it like the tests' hook does. The log lines it made
// are dropped, so a target run for millions of inputs keeps none.
template <class Step>
void Guarded(Step&& step)
{
    try {
        step();
    } catch (const AssertRaised&) {
    }
    GetWorld().logLines.lines.clear();
}

} // namespace fuzz
