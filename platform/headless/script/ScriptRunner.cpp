/*
 * Plays a script of steps against a growing log, one frame at a time, and hands back the events
 * that fall due. Due drives everything: it advances the main cursor, then the handlers that cursor
 * has registered, each through the same Advance, and finally lets go of lines and steps that have
 * been passed. A cursor is a stack of levels, the last being the innermost body. Line and step
 * numbers keep counting from the start of the run, with mFirstLine and mFirstStep naming the
 * oldest still held. The first error is kept and ends the run.
 */
#include "headless/Script.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

namespace headless {

ScriptRunner::ScriptRunner(Script script, std::string name)
    : mTop(std::make_move_iterator(script.steps.begin()), std::make_move_iterator(script.steps.end())),
      mName(std::move(name))
{
    Level top;
    top.steps = nullptr;   // the top level, held in mTop
    mMain.levels.push_back(top);
}

ScriptRunner::ScriptRunner(ScriptReader reader)
    : mReader(std::make_unique<ScriptReader>(std::move(reader)))
{
    mName = mReader->Name();
    Level top;
    top.steps = nullptr;
    mMain.levels.push_back(top);
}

// Top-level steps are read only when asked for: with mFirstStep 10 and three steps held, asking
// for 13 reads one more. This can set mError, so a false result may mean a read error as well as
// the end.
bool ScriptRunner::Has(const Level& level, std::size_t n)
{
    if (level.steps != nullptr)
        return n < level.steps->size();
    while (n >= mFirstStep + mTop.size() && mReader) {
        ScriptStep step;
        if (mReader->Next(step)) {
            // A deque keeps the steps already held in place: cursors point at them.
            mTop.push_back(std::move(step));
            continue;
        }
        if (!mReader->Error().empty() && mError.empty())
            mError = mReader->Error();
        // Without a reader the steps held are all there will be, so neither this loop nor a later
        // call reads again.
        mReader.reset();
    }
    return n < mFirstStep + mTop.size();
}

// Call only after Has returned true for n, and never for a dropped step: below mFirstStep the
// unsigned subtraction would wrap.
const ScriptStep& ScriptRunner::At(const Level& level, std::size_t n) const
{
    return level.steps != nullptr ? (*level.steps)[n] : mTop[n - mFirstStep];
}

bool ScriptRunner::Finished() const { return mMain.levels.empty(); }

void ScriptRunner::AddLogLine(int frame, const std::string& text)
{
    // Nothing left that could look at it.
    if (Finished() && mHandlers.empty())
        return;
    mLog.push_back({ frame, text });
}

bool ScriptRunner::Find(const std::string& text, std::size_t from, std::size_t& found) const
{
    for (std::size_t i = std::max(from, mFirstLine); i < LogEnd(); ++i) {
        if (Line(i).text.find(text) != std::string::npos) {
            found = i;
            return true;
        }
    }
    return false;
}

void ScriptRunner::Fail(int line, const std::string& what)
{
    if (mError.empty())
        mError = mName + ":" + std::to_string(line) + ": " + what;
}

// False means the script failed. True means either that the cursor must wait for a later frame or
// that it has run out, which the caller tells by its levels being empty.
bool ScriptRunner::Advance(Cursor& cursor, int frame, std::vector<ScriptEvent>& due, bool topLevel)
{
    if (cursor.resumeFrame > frame)
        return true;
    while (!cursor.levels.empty()) {
        Level& level = cursor.levels.back();
        const bool more = Has(level, level.next);
        if (Failed())
            return false;
        if (!more) {
            if (level.repeat == nullptr) {
                cursor.levels.pop_back();
                continue;
            }
            // A pass of the repeat's body has ended: stop once its text has been logged.
            const ScriptStep& repeat = *level.repeat;
            std::size_t found = 0;
            if (Find(repeat.text, level.repeatWatch, found)) {
                // Relative events count from the frame after the line: logged in frame 41, a
                // relative 5 is due at 47.
                cursor.mark = Line(found).frame + 1;
                cursor.watch = found + 1;
                cursor.levels.pop_back();
                // The enclosing level stayed on the repeat step while the body ran, so it is moved
                // past it only now.
                ++cursor.levels.back().next;
                continue;
            }
            level.repeatWatch = LogEnd();
            // The limit is tested only between passes, so a pass that is still waiting can run
            // beyond it.
            if (frame - level.repeatStart >= repeat.maxFrames) {
                Fail(repeat.line, "no log line containing \"" + repeat.text + "\" within "
                                      + std::to_string(repeat.maxFrames) + " frames of repeating");
                return false;
            }
            level.next = 0;
            // A pass that took no frame would run forever: the next one starts next frame.
            if (level.iterationStart == frame) {
                level.iterationStart = frame + 1;
                cursor.resumeFrame = frame + 1;
                return true;
            }
            level.iterationStart = frame;
            continue;
        }

        const ScriptStep& step = At(level, level.next);
        switch (step.type) {
        case ScriptStep::Type::Event: {
            const int target = step.event.relative ? cursor.mark + step.event.frame : step.event.frame;
            if (target > frame)
                return true;
            due.push_back(step.event);
            // The mark is the frame the event was handed out, not its target, so a late event also
            // delays the relative ones after it.
            cursor.mark = frame;
            // A following wait ignores lines logged before this event was handed out.
            cursor.watch = LogEnd();
            ++level.next;
            break;
        }
        case ScriptStep::Type::Wait: {
            if (!cursor.waiting) {
                cursor.waiting = true;
                cursor.waitStart = frame;
            }
            std::size_t found = 0;
            // The search comes before the limit test, so a line that arrives on the last frame
            // still counts. Reached at frame 100 with maxFrames 60, the wait holds through 159 and
            // fails at 160.
            if (Find(step.text, cursor.watch, found)) {
                cursor.waiting = false;
                cursor.mark = Line(found).frame + 1;
                cursor.watch = found + 1;
                ++level.next;
                break;
            }
            cursor.watch = LogEnd();
            if (frame - cursor.waitStart >= step.maxFrames) {
                Fail(step.line, "no log line containing \"" + step.text + "\" within "
                                    + std::to_string(step.maxFrames) + " frames");
                return false;
            }
            return true;
        }
        case ScriptStep::Type::RepeatUntil: {
            Level body;
            // These pointers stay good because the enclosing level's next remains on this step,
            // which keeps DropReadLines from removing it.
            body.steps = &step.body;
            body.repeat = &step;
            body.repeatWatch = cursor.watch;
            body.repeatStart = frame;
            body.iterationStart = frame;
            cursor.levels.push_back(body); // `level` is not used past here
            break;
        }
        case ScriptStep::Type::On: {
            // The parser keeps these at the top level; anywhere else they are skipped.
            if (topLevel) {
                // The handler keeps its own copy: the top level lets go of the steps it passed.
                Handler handler;
                // Held through a pointer, the copy keeps its address when mHandlers grows and
                // moves its elements.
                handler.owned = std::make_unique<ScriptStep>(step);
                handler.step = handler.owned.get();
                handler.scanned = cursor.watch;
                mHandlers.push_back(std::move(handler));
            }
            ++level.next;
            break;
        }
        }
    }
    return true;
}

std::vector<ScriptEvent> ScriptRunner::Due(int frame)
{
    std::vector<ScriptEvent> due;
    if (Failed())
        return due;
    // The main cursor goes first, so a handler registered in this frame already scans the log
    // below. On failure the events gathered so far are discarded.
    if (!Advance(mMain, frame, due, true))
        return {};
    for (Handler& handler : mHandlers) {
        for (handler.scanned = std::max(handler.scanned, mFirstLine); handler.scanned < LogEnd();
             ++handler.scanned) {
            const Logged& line = Line(handler.scanned);
            if (line.text.find(handler.step->text) != std::string::npos)
                handler.queued.push_back({ handler.scanned, line.frame });
        }
        // Each appearance runs the body once, one run after another.
        for (;;) {
            if (!handler.running) {
                if (handler.queued.empty())
                    break;
                // Copied, because pop_front destroys the queued element.
                const Match at = handler.queued.front();
                handler.queued.pop_front();
                handler.cursor = Cursor();
                Level body;
                body.steps = &handler.step->body;
                handler.cursor.levels.push_back(body);
                handler.cursor.mark = at.frame + 1;
                handler.cursor.watch = at.line + 1;
                handler.running = true;
            }
            if (!Advance(handler.cursor, frame, due, false))
                return {};
            // The body is waiting, so later matches stay queued until it has ended in this or a
            // later frame.
            if (!handler.cursor.levels.empty())
                break;
            handler.running = false;
        }
    }
    DropReadLines();
    return due;
}

void ScriptRunner::DropReadLines()
{
    // Starts at the end of the log and is lowered to the earliest line still needed; with no
    // reader left, every line goes.
    std::size_t keep = LogEnd();
    auto cursorReads = [&keep](const Cursor& cursor) {
        if (cursor.levels.empty())
            return;
        keep = std::min(keep, cursor.watch);
        for (const Level& level : cursor.levels) {
            // An enclosing repeat searches from its own repeatWatch, which can lie before the
            // cursor's watch.
            if (level.repeat != nullptr)
                keep = std::min(keep, level.repeatWatch);
        }
    };
    cursorReads(mMain);
    for (const Handler& handler : mHandlers) {
        keep = std::min(keep, handler.scanned);
        // A queued appearance's body reads from the line after it, which may lie before the
        // running body's place.
        if (!handler.queued.empty())
            keep = std::min(keep, handler.queued.front().line + 1);
        if (handler.running)
            cursorReads(handler.cursor);
    }
    while (mFirstLine < keep) {
        mLog.pop_front();
        ++mFirstLine;
    }
    // Top-level steps before the main cursor's are never read again (a repeat being run is
    // its current step, not a passed one).
    const std::size_t passed = mMain.levels.empty() ? mFirstStep + mTop.size() : mMain.levels.front().next;
    while (mFirstStep < passed) {
        mTop.pop_front();
        ++mFirstStep;
    }
}

} // namespace headless
