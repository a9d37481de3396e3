/*
 * Checks the manager and the life of running copies: who owns templates, how copies are started,
 * stepped, drawn, stopped, removed and reused, and what a copy takes from its template. A template
 * stays with the manager, StartParticleSystem puts a copy of it on a running list, UpdateList
 * advances that list and removes finished copies, and DrawList draws the rest. Finished copies are
 * kept as spares for their template, so a later start can reuse one; the last tests compare such a
 * reused copy with a new one. Drawing is checked through the quads and batches the recording
 * device received.
 */
#include "ParticleHarness.h"

#include "Render/AnimatedSprite.h"
#include "Render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Ravelin;
using particletest::Harness;

namespace {

BaseParticleSystem& Emitter(ParticleSystem* fx, unsigned i = 0) { return *fx->GetBaseParticleSystem(i); }

} // namespace

TEST(ParticleManager, ATemplateWithoutEmittersIsRemovedByTheFirstUpdate)
{
    Harness h;
    h.Write("e.particle", "Fx = {}\n");
    ParticleSystem* fx = h.particles->CreateParticleSystem("e.particle", "Fx");
    std::list<ParticleSystem*>& running = h.running;
    ParticleSystem* copy = h.particles->StartParticleSystem(running, fx);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(ParticleManager::Contains(running, copy));
    // With no emitters there is nothing left to wait for, so one update is enough; an emitter that
    // has run out needs one update to end and another to be removed.
    h.particles->UpdateList(running);
    EXPECT_TRUE(running.empty());
    EXPECT_FALSE(ParticleManager::Contains(running, copy));
}

TEST(ParticleManager, OwnershipOfTemplates)
{
    Harness h;
    ParticleSystem* fx = h.Effect("Loop = 1");
    std::list<ParticleSystem*>& running = h.running;
    ParticleSystem* copy = h.particles->StartParticleSystem(running, fx);
    // Made without the manager, so it belongs to the test until AddParticleSystem hands it over.
    auto* direct = new ParticleSystem("e.particle", "Fx");

    // Only registered templates can be deleted here. A running copy, an unregistered system and
    // null each give false and change nothing.
    EXPECT_FALSE(h.particles->DeleteParticleSystem(copy));
    EXPECT_FALSE(h.particles->DeleteParticleSystem(direct));
    EXPECT_FALSE(h.particles->DeleteParticleSystem(nullptr));
    EXPECT_EQ(running.size(), 1u);
    EXPECT_EQ(h.particles->GetSystems().size(), 1u);

    h.particles->AddParticleSystem(direct);
    // Neither adding the same system again nor adding null makes an entry. A doubled entry would
    // mean deleting the system twice.
    h.particles->AddParticleSystem(direct);
    h.particles->AddParticleSystem(nullptr);
    EXPECT_TRUE(h.Logged("AddParticleSystem"));
    EXPECT_EQ(h.particles->GetSystems().size(), 2u);
    EXPECT_TRUE(h.particles->DeleteParticleSystem(direct));
    EXPECT_EQ(h.particles->GetSystems().size(), 1u);

    // Copies live on without their template.
    EXPECT_TRUE(h.particles->DeleteParticleSystem(fx));
    EXPECT_TRUE(copy->IsActive());
    // The template is already gone, so the copy cannot be kept as a spare. It is destroyed, and
    // its sprite goes back to the sprite manager.
    h.particles->ClearList(running);
    EXPECT_TRUE(running.empty());
    EXPECT_EQ(h.sprites->GetList().size(), 0u);
}

TEST(ParticleManager, ANullTemplateStartsNothing)
{
    Harness h;
    std::list<ParticleSystem*>& running = h.running;
    // A null template gives null, and the list must not receive a null entry that later updates
    // would run into.
    EXPECT_EQ(h.particles->StartParticleSystem(running, nullptr), nullptr);
    EXPECT_TRUE(running.empty());
    EXPECT_TRUE(h.Logged("StartParticleSystem"));
}

TEST(ParticleManager, AStoppedCopyIsNotDrawnAndGoesAtTheNextUpdate)
{
    Harness h;
    ParticleSystem* fx = h.Effect("Loop = 1, ParticlesQuota = 10, PerSecond = 100");
    std::list<ParticleSystem*>& running = h.running;
    ParticleSystem* copy = h.particles->StartParticleSystem(running, fx);
    h.Step(0.05f);
    h.particles->UpdateList(running);
    ASSERT_EQ(copy->GetLiveCount(), 5u);
    // Stop hides the five live particles at once, but the copy stays on the list until the next
    // update.
    copy->Stop();
    h.Begin();
    h.particles->DrawList(running);
    h.End();
    EXPECT_TRUE(h.Quads().empty());
    h.particles->UpdateList(running);
    EXPECT_FALSE(ParticleManager::Contains(running, copy));
}

TEST(ParticleManager, UpdateListStepsByTheTimersFrameTime)
{
    Harness h;
    ParticleSystem* fx = h.Effect("Loop = 1");
    std::list<ParticleSystem*>& running = h.running;
    ParticleSystem* a = h.particles->StartParticleSystem(running, fx);
    h.Step(0.5f);
    h.particles->UpdateList(running);
    ParticleSystem* b = h.particles->StartParticleSystem(running, fx);
    h.Step(0.25f);
    h.particles->UpdateList(running);
    // The first copy ran through both steps, 0.5 + 0.25; the second was started between them and
    // has only the last one.
    EXPECT_FLOAT_EQ(a->mTime, 0.75f);
    EXPECT_FLOAT_EQ(b->mTime, 0.25f);
    EXPECT_FLOAT_EQ(fx->mTime, 0.0f); // the template is not run
}

TEST(ParticleCopy, CreateInstanceGivesItsOwnSpriteAndPool)
{
    Harness h;
    h.WriteImage("star.tga", 64, 16);
    ParticleSystem* fx = h.Effect(
        "Loop = 1, ParticlesQuota = 12, PerSecond = 40, LifeTime = 300, RandLifeTime = 20, Direction = 30,"
        "RandDirection = 4, Velocity = 60, RandVelocity = 2, Gravity = 10, RandGravity = 1, GravityDirection = 90,"
        "Spin = 3, RandSpin = 2, SpinDirection = 1, MoveParticles = 1, RandPos = {3, 4},"
        "SizeList = { {100, 100, 0}, {50, 20, 100} }, ColourList = { {1, 0, 0, 1, 0}, {0, 1, 0, 0, 100} },"
        "Moveable = { Velocity = 20, Loop = 1, List2 = { {0, 0}, {10, 0} } }",
        "Image = 'star.tga', Pos = {50, 60}, BlendMode = 'add', Animation = { FramesCols = 4, Speed = 3, Loop = 1 }");
    // 40 * 0.3 = 12 fills the pool and moves the template's time on, so the comparisons below also
    // cover state that changes during a run.
    fx->Update(0.3f); // the template has live particles; the copy must not
    ASSERT_GT(fx->GetLiveCount(), 0u);

    // Declared after the harness and so destroyed before it, while the sprite manager that takes
    // its sprite back still exists.
    ParticleSystem copy;
    fx->CreateInstance(&copy);
    ASSERT_EQ(copy.GetEmitterCount(), 1u);
    const BaseParticleSystem& a = Emitter(fx);
    const BaseParticleSystem& b = *copy.mEmitters[0];
    // CreateInstance takes over the template's current time; it does not start from zero.
    EXPECT_FLOAT_EQ(copy.mTime, fx->mTime);
    // The sprite is the copy's own, while the texture behind it is shared.
    EXPECT_NE(b.GetSprite(), a.GetSprite());
    EXPECT_EQ(b.GetSprite()->mImageName, "star.tga");
    EXPECT_EQ(b.GetSprite()->GetTexture(), a.GetSprite()->GetTexture());
    EXPECT_EQ(b.GetSprite()->GetFrameCount(), 4u);
    EXPECT_EQ(b.GetSprite()->mRenderData.mBlend, BLEND_ADD);
    EXPECT_FLOAT_EQ(b.GetSprite()->mSpeed, 3);
    EXPECT_EQ(b.GetPoolSize(), 12u);
    // All twelve particles are free although the template's are in use: the pool's size is copied,
    // not its contents.
    EXPECT_EQ(b.GetFreeCount(), 12u);
    EXPECT_EQ(b.GetLiveCount(), 0u);
    EXPECT_TRUE(b.IsActive());
    EXPECT_NE(b.mPool.front(), a.mPool.front());

    EXPECT_EQ(b.mPosX, a.mPosX);
    EXPECT_EQ(b.mPosY, a.mPosY);
    EXPECT_EQ(b.mRandPosX, a.mRandPosX);
    EXPECT_EQ(b.mRandPosY, a.mRandPosY);
    EXPECT_EQ(b.mSysLifeTime, a.mSysLifeTime);
    EXPECT_EQ(b.mStartTime, a.mStartTime);
    EXPECT_EQ(b.mLoop, a.mLoop);
    EXPECT_EQ(b.mRemainder, a.mRemainder);
    EXPECT_EQ(b.mLifeTime, a.mLifeTime);
    EXPECT_EQ(b.mRandLifeTime, a.mRandLifeTime);
    EXPECT_EQ(b.mPerSecond, a.mPerSecond);
    EXPECT_EQ(b.mDirection, a.mDirection);
    EXPECT_EQ(b.mRandDirection, a.mRandDirection);
    EXPECT_EQ(b.mVelocity, a.mVelocity);
    EXPECT_EQ(b.mRandVelocity, a.mRandVelocity);
    EXPECT_EQ(b.mGravityDirection, a.mGravityDirection);
    EXPECT_EQ(b.mGravity, a.mGravity);
    EXPECT_EQ(b.mRandGravity, a.mRandGravity);
    EXPECT_EQ(b.mSpin, a.mSpin);
    EXPECT_EQ(b.mRandSpin, a.mRandSpin);
    EXPECT_EQ(b.mSpinDirection, a.mSpinDirection);
    EXPECT_EQ(b.mMoveParticles, a.mMoveParticles);
    EXPECT_EQ(b.mLastSizeKey, a.mLastSizeKey);
    EXPECT_EQ(b.mLastColourKey, a.mLastColourKey);
    // Goes over every slot, including those past the last key in use.
    for (unsigned k = 0; k < BaseParticleSystem::kMaxKeys; ++k) {
        EXPECT_EQ(b.mSizeKeys[k].mWidth, a.mSizeKeys[k].mWidth);
        EXPECT_EQ(b.mSizeKeys[k].mHeight, a.mSizeKeys[k].mHeight);
        EXPECT_EQ(b.mSizeKeys[k].mTime, a.mSizeKeys[k].mTime);
        EXPECT_EQ(b.mColourKeys[k].mG, a.mColourKeys[k].mG);
        EXPECT_EQ(b.mColourKeys[k].mA, a.mColourKeys[k].mA);
        EXPECT_EQ(b.mColourKeys[k].mTime, a.mColourKeys[k].mTime);
    }
    EXPECT_EQ(b.mMoveable.mKeys.size(), a.mMoveable.mKeys.size());
    // The distance already travelled is copied as well, so the copy carries on from the template's
    // place on the path.
    EXPECT_EQ(b.mMoveable.mDistance, a.mMoveable.mDistance);
    EXPECT_EQ(b.mMoveable.mVelocity, a.mMoveable.mVelocity);
    EXPECT_EQ(b.mMoveable.mLoop, a.mMoveable.mLoop);
}

TEST(ParticleCopy, SetPositionCarriesLiveParticlesOnlyWithMoveParticles)
{
    struct Case {
        const char* move;
        float emitterX, emitterY, particleX, particleY;
    };
    const Case cases[] = {
        { "1", 150, 250, 150, 250 },     // truncated, particles shifted with the emitter
        { "0", 150.7f, 250.2f, 100, 200 }, // only the emitter moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        Harness h;
        ParticleSystem* fx = h.Effect(std::string("Loop = 1, ParticlesQuota = 3, PerSecond = 100, MoveParticles = ") + c.move);
        // 100 * 0.03 = 3 particles. They do not move in the update that emits them, so they are
        // still exactly at the emitter's position.
        fx->Update(0.03f);
        ASSERT_EQ(fx->GetLiveCount(), 3u);
        fx->SetPosition(Vector2(150.7f, 250.2f));
        EXPECT_FLOAT_EQ(Emitter(fx).mPosX, c.emitterX);
        EXPECT_FLOAT_EQ(Emitter(fx).mPosY, c.emitterY);
        for (const Particle* p : Emitter(fx).mLive) {
            EXPECT_FLOAT_EQ(p->mX, c.particleX);
            EXPECT_FLOAT_EQ(p->mY, c.particleY);
        }
    }
}

TEST(ParticlePath, APathBeyondAnyScreenLeavesTheEmitterWhereItIs)
{
    // Keys from a file: a path from an infinite key has no place on it, and one from a huge key
    // starts where no int a move is made in reaches.
    for (const char* far : { "math.huge", "-1e30" }) {
        for (const char* move : { "1", "0" }) {
            SCOPED_TRACE(std::string(far) + ", MoveParticles = " + move);
            Harness h;
            ParticleSystem* fx = h.Effect(std::string("Loop = 1, ParticlesQuota = 3, PerSecond = 100, MoveParticles = ")
                + move + ", Moveable = { Velocity = 10, List2 = { {" + far + ", 0}, {0, 0} } }");
            // Read before the update, so the check holds whatever position loading gave the
            // emitter.
            const float x = Emitter(fx).mPosX, y = Emitter(fx).mPosY;
            fx->Update(0.5f);
            EXPECT_FLOAT_EQ(Emitter(fx).mPosX, x);
            EXPECT_FLOAT_EQ(Emitter(fx).mPosY, y);
            // A single value that is not finite would spread through each later sum and reach the
            // vertices.
            for (const Particle* p : Emitter(fx).mLive)
                EXPECT_TRUE(std::isfinite(p->mX) && std::isfinite(p->mY));
        }
    }
}

TEST(ParticleCopy, ACopiedPathEndsWhenItsTemplatesWould)
{
    Harness h;
    // The window of 100 s is far longer than the path, so it is the end of the path that stops the
    // emitter.
    ParticleSystem* fx = h.Effect("PartSysLifeTime = 1000, ParticlesQuota = 20, PerSecond = 10, LifeTime = 10,"
                                  "Moveable = { Velocity = 10, List2 = { {0, 0}, {10, 0}, {10, 15} } }");
    std::list<ParticleSystem*>& running = h.running;
    ParticleSystem* copy = h.particles->StartParticleSystem(running, fx);
    h.Step(0.25f);
    int templateEnd = -1, copyEnd = -1;
    // The template is stepped directly and the copy through the list, by the same 0.25 s per pass.
    // The limit of 200 passes ends the loop if one of them never finishes.
    for (int i = 1; i <= 200 && (templateEnd < 0 || copyEnd < 0); ++i) {
        if (templateEnd < 0) {
            fx->Update(0.25f);
            if (!fx->IsActive())
                templateEnd = i;
        }
        if (copyEnd < 0) {
            h.particles->UpdateList(running);
            // The list drops a copy one update after it became inactive, so one pass is taken off
            // to compare it with the template, whose end is seen at once.
            if (!ParticleManager::Contains(running, copy))
                copyEnd = i - 1; // removed the update after it ended
        }
    }
    // 25 path units at 10 per second, then the last particle's 0.1 s.
    EXPECT_GE(templateEnd, 10);
    // The path is 10 + 15 = 25 units long and takes 2.5 s, or 10 steps. Up to two more are allowed
    // for the last particle.
    EXPECT_LE(templateEnd, 12);
    EXPECT_EQ(copyEnd, templateEnd);
}

TEST(ParticleDraw, OneCentredQuadPerParticleInTheParticlesSizeAngleAndColour)
{
    struct Case {
        const char* keys;
        float x0, y0; // vertex 0
        float x2, y2; // vertex 2
    };
    // The image is 32 pixels wide and drawn at 50 percent, so the corners lie 8 from the centre at
    // 100, 200. Turning the quad a quarter moves vertex 0 from the bottom left corner to the
    // bottom right one.
    const Case cases[] = {
        { "", 92, 208, 108, 192 },                             // bottom-left, top-right
        { "SpinDirection = 1, Direction = 90", 108, 208, 92, 192 }, // turned a quarter anticlockwise
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Harness h;
        h.WriteImage("dot.tga", 32, 32);
        // Both size keys and both colour keys are equal, so neither value depends on the
        // particle's age.
        ParticleSystem* fx = h.Effect(
            std::string("Loop = 1, ParticlesQuota = 3, PerSecond = 100, RandDirection = 0,"
                        "SizeList = { {50, 50, 0}, {50, 50, 100} }, ColourList = { {1, 0, 0, 0.5, 0}, {1, 0, 0, 0.5, 100} }, ")
                + c.keys,
            "Image = 'dot.tga', Pos = {100, 200}");
        fx->Update(0.03f);
        // Takes the new particles through one update as live ones, in a step so short that they
        // hardly move from the centre.
        fx->Update(0.001f);
        ASSERT_EQ(fx->GetLiveCount(), 3u);
        h.Begin();
        Emitter(fx).Draw(Vector2(0, 0));
        h.End();
        ASSERT_EQ(h.device.batches.size(), 1u);
        EXPECT_NE(h.device.batches[0].texture, nullptr);
        const auto quads = h.Quads();
        ASSERT_EQ(quads.size(), 3u);
        for (const auto& q : quads) {
            EXPECT_NEAR(q[0].x, c.x0, 1e-3);
            EXPECT_NEAR(q[0].y, c.y0, 1e-3);
            EXPECT_NEAR(q[2].x, c.x2, 1e-3);
            EXPECT_NEAR(q[2].y, c.y2, 1e-3);
            // Colours are packed as alpha, red, green, blue: an alpha of 0.5 is 127.5 of 255 and
            // becomes 0x80, and red is full.
            for (const auto& v : q)
                EXPECT_EQ(v.colour, 0x80FF0000u);
        }
    }
}

TEST(ParticleDraw, EachEmitterBatchesItsParticlesAndFramesFollowTheFramePosition)
{
    Harness h;
    h.WriteImage("dot.tga", 32, 32);
    h.WriteImage("star.tga", 64, 16);
    h.Write("e.particle",
        "Fx = { { Sprite = { Image = 'dot.tga' }, Loop = 1, ParticlesQuota = 4, PerSecond = 100 },"
        "       { Sprite = { Image = 'star.tga', BlendMode = 'add', Animation = { FramesCols = 4 } },"
        "         Loop = 1, ParticlesQuota = 2, PerSecond = 100, LifeTime = 200 } }\n");
    ParticleSystem* fx = h.particles->CreateParticleSystem("e.particle", "Fx");
    std::list<ParticleSystem*>& running = h.running;
    ParticleSystem* copy = h.particles->StartParticleSystem(running, fx);
    // The step is worth 4 particles for each emitter. The first emits all 4 and the second stops
    // at its pool of 2, which makes the 6 live ones checked below.
    h.Step(0.04f);
    h.particles->UpdateList(running);
    // The star sheet plays 4 frames in 2 s, so 0.75 s brings it to position 1.5, which shows frame
    // 1.
    h.Step(0.75f); // the star sheet, once over 2 s, is on frame 1
    h.particles->UpdateList(running);
    ASSERT_EQ(copy->GetLiveCount(), 6u);
    h.Begin();
    h.particles->DrawList(running);
    h.End();
    // The emitters differ in texture and blend mode and so cannot share a batch. The batches come
    // in the order of the emitters in the file.
    ASSERT_EQ(h.device.batches.size(), 2u);
    EXPECT_EQ(h.device.batches[0].QuadCount(), 4u);
    EXPECT_EQ(h.device.batches[0].blend, platform::Blend::Alpha);
    EXPECT_EQ(h.device.batches[1].QuadCount(), 2u);
    EXPECT_EQ(h.device.batches[1].blend, platform::Blend::Additive);
    EXPECT_NE(h.device.batches[0].texture, h.device.batches[1].texture);
    // Frame 1 of four across the sheet: u from 0.25 to 0.5.
    const auto& star = h.device.batches[1].vertices;
    EXPECT_FLOAT_EQ(star[0].u, 0.25f);
    EXPECT_FLOAT_EQ(star[1].u, 0.5f);
}

TEST(ParticleCopy, RestartFreesTheParticlesRewindsThePathAndKeepsTheRemainder)
{
    Harness h;
    ParticleSystem* fx = h.Effect("PartSysLifeTime = 5, ParticlesQuota = 10, PerSecond = 25,"
                                  "Moveable = { Velocity = 100, List2 = { {0, 0}, {100, 0} } }");
    fx->Update(0.3f); // 7.5 particles asked for: 7 live, a half carried
    BaseParticleSystem& e = Emitter(fx);
    ASSERT_EQ(e.GetLiveCount(), 7u);
    // Remembered to check where Restart puts the particle in the free list.
    const Particle* oldest = e.mLive.front();
    fx->Stop();
    EXPECT_FALSE(fx->IsActive());
    // Restart has to make a stopped system active again as well as rewind it.
    fx->Restart();
    EXPECT_TRUE(fx->IsActive());
    EXPECT_FLOAT_EQ(fx->mTime, 0);
    EXPECT_EQ(e.GetLiveCount(), 0u);
    EXPECT_EQ(e.GetFreeCount(), 10u);
    EXPECT_EQ(*std::next(e.mFree.begin(), 3), oldest); // the three never used first, then the live ones in order
    // The path had advanced 100 * 0.3 = 30 units before the restart.
    EXPECT_FLOAT_EQ(e.mMoveable.mDistance, 0);
    // 7.5 - 7 = 0.5 is kept, so the first particle after a restart comes after half the usual
    // wait.
    EXPECT_NEAR(e.mRemainder, 0.5f, 1e-5);
    fx->SetLoop(true);
    EXPECT_EQ(e.mLoop, 1);
}

TEST(ParticleDraw, AMissingImageIsLoggedAndItsParticlesDrawUntexturedInTheirColours)
{
    Harness h;
    // SrcRect gives the quad its size of 16 by 16, since there is no texture to take one from. Its
    // edges are therefore 8 from 100, 200, at x 92 and y 192.
    ParticleSystem* fx = h.Effect("Loop = 1, ParticlesQuota = 3, PerSecond = 100, RandDirection = 0,"
                                  "ColourList = { {0, 1, 0, 1, 0}, {0, 1, 0, 1, 100} }",
        "Image = 'nothere.tga', Pos = {100, 200}, SrcRect = {0, 0, 16, 16}");
    EXPECT_TRUE(h.Logged("nothere.tga"));
    std::list<ParticleSystem*>& running = h.running;
    ParticleSystem* copy = h.particles->StartParticleSystem(running, fx);
    h.Step(0.03f);
    h.particles->UpdateList(running);
    h.Step(0.001f);
    h.particles->UpdateList(running);
    ASSERT_EQ(copy->GetLiveCount(), 3u);
    h.Begin();
    h.particles->DrawList(running);
    h.End();
    // The particles are still drawn as one batch, only without a texture.
    ASSERT_EQ(h.device.batches.size(), 1u);
    EXPECT_EQ(h.device.batches[0].texture, nullptr);
    const auto quads = h.Quads();
    ASSERT_EQ(quads.size(), 3u);
    for (const auto& q : quads) {
        EXPECT_NEAR(q[0].x, 92, 1e-3);
        EXPECT_NEAR(q[2].y, 192, 1e-3);
        for (const auto& v : q) {
            EXPECT_EQ(v.colour, 0xFF00FF00u);
            // Texture coordinates and sizes derived from a missing texture could divide by zero,
            // and a vertex that is not a number would not draw at all.
            EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y));
        }
    }
}

namespace {

// Everything a run of one start shows: each frame's live particles field by field, then each
// drawn quad's vertices and its batch's texture.
std::vector<float> RecordRun(Harness& h, ParticleSystem* fx, ParticleSystem*& started)
{
    std::vector<float> seen;
    // Seeded just before the start, so two recordings draw the same random numbers and can be
    // compared value by value.
    SRand(7);
    started = h.particles->StartParticleSystem(h.running, fx);
    // At most 60 frames of 0.02 s, or 1.2 s. The caller checks that the effect ended within them.
    for (int frame = 0; frame < 60 && !h.running.empty(); ++frame) {
        h.Step(0.02f);
        h.particles->UpdateList(h.running);
        for (ParticleSystem* copy : h.running)
            for (const BaseParticleSystem* emitter : copy->mEmitters)
                for (const Particle* p : emitter->GetLive()) {
                    // Reads the particle as a plain row of floats, which takes in each field
                    // without naming it. This holds only as long as Particle contains nothing but
                    // floats; a field of another type would have to be recorded separately.
                    const auto* fields = reinterpret_cast<const float*>(p);
                    seen.insert(seen.end(), fields, fields + sizeof(Particle) / sizeof(float));
                }
        // Begin clears the device's record, so the quads and batches read below belong to this
        // frame alone.
        h.Begin();
        h.particles->DrawList(h.running);
        h.End();
        for (const auto& quad : h.Quads())
            for (const platform::Vertex& v : quad)
                seen.insert(seen.end(), { v.x, v.y, v.z, float(v.colour), v.u, v.v });
        // Only the low 24 bits of the texture's address are kept, because a float can hold each
        // whole number of that size exactly.
        for (const auto& batch : h.device.batches)
            seen.push_back(float(reinterpret_cast<std::uintptr_t>(batch.texture) & 0xFFFFFF));
        // Marks where a frame ends, so the same values spread differently over the frames do not
        // compare equal.
        seen.push_back(-1); // frame end
    }
    return seen;
}

} // namespace

TEST(ParticleSpares, AFinishedCopyIsReusedAndRunsAndDrawsAsANewOne)
{
    Harness h;
    h.WriteImage("star.tga", 64, 16);
    h.WriteImage("dot.tga", 8, 8);
    // The two emitters differ in window, blend mode, path and spin, so the run covers much of what
    // a reused copy has to reset. Both end in time: the first emits for 0.3 s and its particles
    // live at most 0.3 + 0.2 s, well inside the 1.2 s of the recording.
    h.Write("e.particle",
        "Fx = { { Sprite = { Image = 'star.tga', Pos = {50, 60}, BlendMode = 'add',"
        "                    Animation = { FramesCols = 4, Speed = 3 } },"
        "         PartSysLifeTime = 3, ParticlesQuota = 12, PerSecond = 40, LifeTime = 30, RandLifeTime = 20,"
        "         Direction = 30, RandDirection = 4, Velocity = 60, RandVelocity = 2, Gravity = 10, RandGravity = 1,"
        "         Spin = 3, RandSpin = 2, RandPos = {3, 4}, SizeList = { {100, 100, 0}, {50, 20, 100} },"
        "         ColourList = { {1, 0, 0, 1, 0}, {0, 1, 0, 0, 100} },"
        "         Moveable = { Velocity = 200, List2 = { {50, 60}, {90, 60} } }, MoveParticles = 1 },"
        "       { Sprite = { Image = 'dot.tga', Pos = {10, 10} }, PartSysStartTime = 1, PartSysLifeTime = 2,"
        "         ParticlesQuota = 5, PerSecond = 100, LifeTime = 10, SpinDirection = 1 } }\n");
    ParticleSystem* fx = h.particles->CreateParticleSystem("e.particle", "Fx");
    ASSERT_EQ(fx->GetEmitterCount(), 2u);

    ParticleSystem* first = nullptr;
    const std::vector<float> fresh = RecordRun(h, fx, first);
    ASSERT_TRUE(h.running.empty()) << "the effect must finish within the run";
    // UpdateList kept the finished copy as a spare when it took it off the list.
    EXPECT_EQ(h.particles->GetSpareCount(fx), 1u);
    const std::size_t sprites = h.sprites->GetList().size();

    ParticleSystem* second = nullptr;
    const std::vector<float> reused = RecordRun(h, fx, second);
    // The same object came back, and the sprite count below shows that no new sprites were made
    // for it.
    EXPECT_EQ(second, first);
    EXPECT_EQ(h.sprites->GetList().size(), sprites);
    // Guards the comparison below, which two nearly empty recordings would also pass.
    ASSERT_GT(fresh.size(), 200u);
    // No tolerance is needed: the same seed and the same steps go through the same arithmetic, so
    // any difference comes from state left over from the first run.
    EXPECT_EQ(reused, fresh);

    // Refilled straight after a run, the spare's sprites are what a new copy's are.
    ParticleSystem* spare = h.particles->StartParticleSystem(h.running, fx);
    ASSERT_EQ(spare, first);
    // A copy made directly by CreateInstance never comes from the spares, so it shows what an
    // unused one looks like.
    ParticleSystem made;
    fx->CreateInstance(&made);
    for (unsigned e = 0; e < 2; ++e) {
        SCOPED_TRACE(e);
        const AnimatedSprite& a = *made.mEmitters[e]->GetSprite();
        const AnimatedSprite& b = *spare->mEmitters[e]->GetSprite();
        EXPECT_EQ(b.GetTexture(), a.GetTexture());
        EXPECT_EQ(b.mImageName, a.mImageName);
        // A run changes the sprite's source rectangle, colour and vertices as frames and particles
        // are drawn, so a reset that missed one of them would show here.
        EXPECT_EQ(b.mSrcRect.right, a.mSrcRect.right);
        EXPECT_EQ(b.mSrcRect.bottom, a.mSrcRect.bottom);
        EXPECT_EQ(b.mX, a.mX);
        EXPECT_EQ(b.mY, a.mY);
        EXPECT_EQ(b.mColour.GetARGB(), a.mColour.GetARGB());
        EXPECT_EQ(b.mRenderData.mBlend, a.mRenderData.mBlend);
        EXPECT_EQ(b.mFrames.size(), a.mFrames.size());
        ASSERT_EQ(b.mRenderData.mVertexCount, a.mRenderData.mVertexCount);
        for (unsigned v = 0; v < a.mRenderData.mVertexCount; ++v) {
            const auto& x = a.mRenderData.mVertexData[v];
            const auto& y = b.mRenderData.mVertexData[v];
            // Compared as whole vertices, so a failure prints all six values and not just the one
            // that differs.
            EXPECT_EQ(std::vector<float>({ y.x, y.y, y.z, float(y.colour), y.u, y.v }),
                      std::vector<float>({ x.x, x.y, x.z, float(x.colour), x.u, x.v }));
        }
        // No particle may stay live from the earlier run; the whole pool has to be free again.
        EXPECT_EQ(spare->mEmitters[e]->GetLiveCount(), 0u);
        EXPECT_EQ(spare->mEmitters[e]->GetFreeCount(), made.mEmitters[e]->GetPoolSize());
    }
}

TEST(ParticleSpares, KeptSparesStartWithoutNewSpritesAndGoWithTheirTemplate)
{
    Harness h;
    h.WriteImage("dot.tga", 8, 8);
    ParticleSystem* fx = h.Effect("Loop = 1, ParticlesQuota = 4", "Image = 'dot.tga'");
    h.particles->KeepSpare(fx);
    h.particles->KeepSpare(fx); // one is enough
    EXPECT_EQ(h.particles->GetSpareCount(fx), 1u);
    // The number is the total to have ready, not how many to add: with one spare there already,
    // this makes one more.
    h.particles->KeepSpare(fx, 2);
    h.particles->StartParticleSystem(h.running, fx);
    EXPECT_EQ(h.particles->GetSpareCount(fx), 1u);
    const std::size_t sprites = h.sprites->GetList().size();
    // Takes the last spare, which already has its sprite, so the sprite count stays the same.
    ParticleSystem* a = h.particles->StartParticleSystem(h.running, fx);
    EXPECT_EQ(h.sprites->GetList().size(), sprites);
    ParticleSystem* b = h.particles->StartParticleSystem(h.running, fx); // none left: a new one
    EXPECT_NE(a, b);
    EXPECT_EQ(h.sprites->GetList().size(), sprites + 1);
    h.particles->ClearList(h.running);
    // Three copies were running, two from spares and one newly made, and clearing the list keeps
    // each of them as a spare.
    EXPECT_EQ(h.particles->GetSpareCount(fx), 3u);

    // A template whose image is missing gets no spare: a copy's failed load is logged at its start.
    ParticleSystem* missing = h.Effect("Loop = 1", "Image = 'gone.tga'");
    h.particles->KeepSpare(missing);
    // Starting from a spare would load no image, and the failure would then go unlogged.
    EXPECT_EQ(h.particles->GetSpareCount(missing), 0u);

    // Deleting a template takes its three spares with it. Any spare left behind would show up as a
    // sprite in the last check.
    EXPECT_TRUE(h.particles->DeleteParticleSystem(fx));
    EXPECT_TRUE(h.particles->DeleteParticleSystem(missing));
    EXPECT_EQ(h.particles->GetSpareCount(fx), 0u);
    EXPECT_EQ(h.sprites->GetList().size(), 0u);
}
