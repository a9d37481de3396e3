/*
 * Loads a bitmap font from a Lua data file and draws text by pointing the font's one sprite at
 * each glyph's rectangle in turn. Load fills the table that FindGlyph reads; codes without a glyph
 * are skipped in measuring and drawing. DrawLine and DrawLineEx measure, align and draw one line,
 * while the block draws take wrapped lines from Lines, which reuses a recent layout or has
 * LayOutLines make one. The ByKey draws get their UTF-16 text through KeyText. Sprite, buffers and
 * kept layouts are shared by these calls, so one Font must not be used from two threads at once.
 */
#include "Gui/Font.h"

#include "Log/Assert.h"
#include "Log/LogManager.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Script/locale_manager.h"

#include <algorithm>
#include <cmath>

#include <utf8.h>

namespace Ravelin {

namespace {

constexpr char16_t kLineFeed = 10;
constexpr char16_t kSpace = 32;

// Puts the sprite's colour back whatever way a draw leaves.
class ColourScope {
public:
    ColourScope(Sprite* sprite, const Colour& colour) : mSprite(sprite)
    {
        if (mSprite) {
            // The old colour must be saved before SetColour overwrites it, as the destructor has
            // no other record of it.
            mSaved = mSprite->mColour;
            mSprite->SetColour(colour);
        }
    }
    ~ColourScope()
    {
        if (mSprite)
            mSprite->SetColour(mSaved);
    }
    // A copy would put the colour back a second time, at the end of its own life.
    ColourScope(const ColourScope&) = delete;
    ColourScope& operator=(const ColourScope&) = delete;

private:
    Sprite* mSprite;
    Colour mSaved;
};

} // namespace

Font::Font(const std::string& fileName)
{
    Load(fileName);
}

Font::~Font() = default;

// A file without an Image string or a CharList table ends the load early. A new font then has a
// table size of 0, so FindGlyph answers null for every code and nothing is drawn.
void Font::Load(const std::string& fileName)
{
    mFileName = fileName;
    LuaScript script;
    script.DoFile(fileName);

    {
        LuaObject image = script.GetGlobal("Image");
        if (!image.IsString()) {
            RV_ERROR("wrong file (Image)");
            return;
        }
        mImage = SpriteManager::getSingleton().CreateSprite(image.GetString());
    }

    LuaObject list = script.GetGlobal("CharList");
    if (!list.IsTable()) {
        RV_ERROR("wrong file");
        return;
    }
    mGlyphs.reset();
    mTableSize = 0;
    mLineHeight = 0;

    // Glyphs are gathered here first so that the full table of 65535 slots is allocated only when
    // at least one entry was accepted.
    std::vector<FontGlyph> collected;
    ForEachTable(list, [&](LuaObject& entry) {
        float code = 0, x = 0, y = 0, w = 0, h = 0;
        if (!entry.GetFloats5(code, x, y, w, h))
            return;
        // The code is judged on the number itself: a float may not hold it exactly, and an
        // out-of-range code would index past the table.
        double number = 0;
        if (!ReadEntry(entry, 1, number))
            return;
        // Fractions are cut before the range test: 65534.5 becomes 65534, the last slot, while
        // 65535 is refused. A NaN or an infinity becomes -1, and the cast to an integer further
        // down is reached only with a value in range.
        const double whole = std::isfinite(number) ? std::trunc(number) : -1;
        if (!std::isfinite(number) || whole < 0 || whole >= double(kTableSize)) {
            if (LogManager* log = LogManager::getSingletonPtr())
                log->Log("Font %s: glyph code %s out of range, ignored", fileName.c_str(),
                         std::to_string(number).c_str());
            return;
        }
        FontGlyph glyph;
        glyph.code = std::int32_t(whole);
        glyph.x = x;
        glyph.y = y;
        glyph.width = w;
        glyph.height = h;
        collected.push_back(glyph);
    }, "CharList");

    if (collected.empty())
        return;
    mGlyphs = std::make_unique<FontGlyph[]>(kTableSize);
    mTableSize = kTableSize;
    for (const FontGlyph& glyph : collected) {
        // The code is the slot number, so a later entry with the same code replaces the earlier
        // one. The line height ends as that of the last glyph collected, not the tallest.
        mGlyphs[std::size_t(glyph.code)] = glyph;
        mLineHeight = glyph.height;
    }
}

// The width is the sum of the advances, and the height comes from the last glyph found, not the
// tallest. Glyphs 10 and 6 wide with sizeW 2 and sRatio 1.5 give 30 + 18 = 48; a last glyph 12
// high with sizeH 2 and hRatio 1.5 gives 36. Text with no known glyph measures 0 by 0. Line feeds
// are left out, so this is the size of a single line.
void Font::GetTextSize(const std::u16string& text, Vector2& size, float sRatio, float hRatio, float sizeW,
                       float sizeH) const
{
    float width = 0;
    const FontGlyph* last = nullptr;
    for (char16_t c : text) {
        if (c == kLineFeed)
            continue;
        const FontGlyph* glyph = FindGlyph(c);
        if (!glyph)
            continue;
        width += glyph->width * sizeW * sRatio;
        last = glyph;
    }
    size.x = width;
    size.y = last ? last->height * sizeH * hRatio : 0;
}

// The far edges are truncated after the addition: x 10.6 and width 5.5 give 10 to 16, where
// truncating the width alone would end at 15. The image is not tested here, so callers must have
// done it.
void Font::SetGlyphRect(const FontGlyph& glyph)
{
    mImage->SetSrcRect(TruncToInt(glyph.x), TruncToInt(glyph.y), TruncToInt(glyph.x + glyph.width),
                       TruncToInt(glyph.y + glyph.height));
}

// Here scale stretches only the advance; the glyphs keep their own size. The pen keeps its
// fraction and each position is truncated on its own, so glyphs 7.5 wide land at 0, 7 and 15 and
// the rounding does not add up.
void Font::DrawString(const Vector2& position, const std::u16string& text, float scale, const Colour& colour)
{
    if (!mImage)
        return;
    ColourScope colourScope(mImage, colour);
    float pen = 0;
    for (char16_t c : text) {
        const FontGlyph* glyph = FindGlyph(c);
        if (!glyph)
            continue;
        SetGlyphRect(*glyph);
        mImage->Draw(TruncToInt(position.x + pen), TruncToInt(position.y));
        pen += glyph->width * scale;
    }
}

void Font::DrawLine(const Rect& rect, const std::u16string& text, TextAlign align, const Colour& colour, float scale)
{
    if (!mImage)
        return;
    Vector2 size;
    // The scale goes in as sRatio, the same factor the pen advances by below, so the measured
    // width agrees with what is drawn.
    GetTextSize(text, size, scale, 1, 1, 1);
    float x = rect.left;
    // Half the width is a whole number here: in a rectangle from 0 to 100, a text 33.8 wide gives
    // 33 / 2 = 16 and x = 34. Horizontal centring wins if the right flag is set too.
    if (align & ALIGN_HCENTER)
        x = (rect.left + rect.right) * 0.5f - float(TruncToInt(size.x) / 2);
    else if (align & ALIGN_RIGHT)
        x = rect.right - size.x;
    float y = rect.top;
    if (align & ALIGN_VCENTER)
        y = (rect.top + rect.bottom) * 0.5f - size.y * 0.5f;

    ColourScope colourScope(mImage, colour);
    float pen = 0;
    for (char16_t c : text) {
        const FontGlyph* glyph = FindGlyph(c);
        if (!glyph)
            continue;
        SetGlyphRect(*glyph);
        mImage->Draw(TruncToInt(x + pen), TruncToInt(y));
        pen += glyph->width * scale;
    }
}

void Font::DrawLineEx(const Rect& rect, const std::u16string& text, float sRatio, float hRatio, float sizeW,
                      float sizeH, const Colour& colour, TextAlign align)
{
    if (!mImage)
        return;
    Vector2 size;
    GetTextSize(text, size, sRatio, hRatio, sizeW, sizeH);
    float x = rect.left;
    // This truncates the free space instead of the text width, so the result can differ from
    // DrawLine by a pixel: 0 to 100 with a width of 33.8 leaves 66, and x = 33.
    if (align & ALIGN_HCENTER)
        x = float(TruncToInt(rect.left + rect.right - size.x) / 2);
    else if (align & ALIGN_RIGHT)
        x = rect.right - size.x;
    float y = rect.top;
    if (align & ALIGN_VCENTER)
        y = (rect.top + rect.bottom) * 0.5f - size.y * 0.5f;

    ColourScope colourScope(mImage, colour);
    float pen = 0;
    for (char16_t c : text) {
        const FontGlyph* glyph = FindGlyph(c);
        if (!glyph)
            continue;
        SetGlyphRect(*glyph);
        // The drawn size is cut to whole pixels, but the pen below advances by the uncut width.
        // hRatio does not stretch the glyph; it counts only in the measured height used for
        // vertical centring.
        mImage->DrawScale(TruncToInt(x + pen), TruncToInt(y), TruncToInt(glyph->width * sizeW),
                          TruncToInt(glyph->height * sizeH));
        pen += glyph->width * sRatio * sizeW;
    }
}

namespace {

// Calls `take` with each word of SplitWords in turn, made in `word`.
template <typename Take> void EachWord(const std::u16string& text, std::u16string& word, Take take)
{
    // Nothing to lay out: an empty text makes no words (and so draws nothing).
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t space = text.find(kSpace, pos);
        const std::size_t nextFeed = text.find(kLineFeed, pos);
        // A failed find returns npos, the largest value, so the minimum falls back to the end of
        // the text.
        const std::size_t end = std::min(std::min(space, nextFeed), text.size());
        const bool feed = end < text.size() && text[end] == kLineFeed;
        // Nothing before a line feed (a leading one, or one after another) makes no word, so
        // it adds no empty line; two spaces in a row still give a lone space.
        if (end > pos || !feed) {
            word.assign(text, pos, end - pos);
            word.push_back(kSpace);
            take(word);
        }
        if (end == text.size())
            break;
        if (feed) {
            word.assign(1, kLineFeed);
            take(word);
        }
        // Steps over the separator. When that was the last character the loop ends, so a trailing
        // space or feed adds no further word.
        pos = end + 1;
    }
}

// A copy into a kept string that, when it must grow, grows with room to spare: the texts laid
// out change often (counts, timers), a little at a time.
void CopyKeepingRoom(std::u16string& into, const std::u16string& from)
{
    // A text of 20 that does not fit reserves 40, and one of 10 reserves 32; a string with enough
    // capacity is left as it is.
    if (into.capacity() < from.size())
        into.reserve(std::max<std::size_t>(from.size() * 2, 32));
    into.assign(from);
}

} // namespace

std::vector<std::u16string> Font::SplitWords(const std::u16string& text)
{
    std::vector<std::u16string> words;
    std::u16string word;
    EachWord(text, word, [&](const std::u16string& made) { words.push_back(made); });
    return words;
}

std::vector<std::u16string> Font::LayOutLines(const std::u16string& text, float availableWidth, float sRatio,
                                              float hRatio, float sizeW, float sizeH) const
{
    std::vector<std::u16string> lines;
    // The list starts empty, so it ends up holding exactly the lines counted.
    lines.resize(LayOutLines(text, availableWidth, sRatio, hRatio, sizeW, sizeH, lines));
    return lines;
}

std::size_t Font::LayOutLines(const std::u16string& text, float availableWidth, float sRatio, float hRatio,
                              float sizeW, float sizeH, std::vector<std::u16string>& lines) const
{
    // SplitWords' words, one at a time in a buffer of the font's own.
    std::size_t count = 0;
    // The line and word buffers are members changed from a const method, so two layouts on one
    // font must not overlap.
    std::u16string& line = mLineBuffer;
    line.clear();
    float lineWidth = 0;
    const auto endLine = [&] {
        // Lines left from an earlier layout are overwritten in place, and the list grows only when
        // they run out. Entries past the returned count are stale and must not be read.
        if (count == lines.size())
            lines.emplace_back();
        CopyKeepingRoom(lines[count], line);
        ++count;
    };
    const auto place = [&](const std::u16string& word) {
        Vector2 size;
        GetTextSize(word, size, sRatio, hRatio, sizeW, sizeH);
        const bool feed = !word.empty() && word[0] == kLineFeed;
        // The fit is strict and counts the word's trailing space: with 100 available, a line of 60
        // and a word of 40 break, as 100 is not less than 100. The test for an empty line lets a
        // word wider than the rectangle stand alone, uncut, without an empty line before it.
        if (!line.empty() && (feed || !(lineWidth + size.x < availableWidth))) {
            endLine();
            line.clear();
            lineWidth = 0;
        }
        if (!word.empty() && !feed) {
            line += word;
            lineWidth += size.x;
        }
    };
    EachWord(text, mWordBuffer, place);
    // The last line has no word after it to push it out, so it is closed here.
    if (!line.empty())
        endLine();
    return count;
}

// Keeps the most recently used layouts, matched on the text and all five numbers, since each of
// them can change the wrapping or the widths. The span points into the kept slot and holds only
// until that slot is given to another text, so use it before asking for more lines.
std::span<const std::u16string> Font::Lines(const std::u16string& text, float availableWidth, float sRatio,
                                               float hRatio, float sizeW, float sizeH)
{
    // Raised before use, so the first stamp is 1 and 0 can mean a slot never filled. Such slots
    // have the lowest stamp and are taken before any real layout is replaced.
    ++mLayoutClock;
    if (mLayouts.empty()) {
        // Every kept layout at the font's first, each with room for a usual text: new texts
        // then take no memory while a level plays (a slot not yet used is never matched).
        mLayouts.resize(kLayoutsKept);
        for (Layout& layout : mLayouts) {
            layout.text.reserve(kTextRoom);
            layout.lines.resize(kLinesRoom);
            for (std::u16string& line : layout.lines)
                line.reserve(kLineRoom);
        }
        mLineBuffer.reserve(kTextRoom);
        mWordBuffer.reserve(kLineRoom);
    }
    Layout* oldest = nullptr;
    for (Layout& layout : mLayouts) {
        // The numbers are compared before the text, so most slots that differ in size are passed
        // over without a string comparison.
        if (layout.used != 0 && layout.width == availableWidth && layout.sRatio == sRatio && layout.hRatio == hRatio
            && layout.sizeW == sizeW && layout.sizeH == sizeH && layout.text == text) {
            layout.used = mLayoutClock;
            return { layout.lines.data(), layout.count };
        }
        if (oldest == nullptr || layout.used < oldest->used)
            oldest = &layout;
    }
    Layout* layout = oldest;
    CopyKeepingRoom(layout->text, text);
    layout->width = availableWidth;
    layout->sRatio = sRatio;
    layout->hRatio = hRatio;
    layout->sizeW = sizeW;
    layout->sizeH = sizeH;
    layout->count = LayOutLines(text, availableWidth, sRatio, hRatio, sizeW, sizeH, layout->lines);
    layout->used = mLayoutClock;
    return { layout->lines.data(), layout->count };
}

const std::u16string* Font::KeyText(const std::string& key)
{
    const LocaleManager* locale = LocaleManager::getSingletonPtr();
    const std::string* stored = locale != nullptr && !key.empty() ? locale->FindText(key) : nullptr;
    if (stored == nullptr)
        return nullptr;
    auto found = mKeyTexts.find(key);
    // The address alone is not enough, since the stored string may be changed in place or another
    // may come to lie there; the kept UTF-8 copy shows a change of content.
    if (found != mKeyTexts.end() && found->second.source == stored && found->second.utf8 == *stored)
        return &found->second.text;
    if (!utf8::is_valid(stored->begin(), stored->end()))
        return nullptr;
    // Creates the entry or overwrites the outdated one. The map does not move its elements when it
    // grows, so the returned pointer lasts until this same key is converted again.
    KeyTextEntry& entry = mKeyTexts[key];
    entry.source = stored;
    entry.utf8 = *stored;
    entry.text = locale->getStringByNameAsUtf16(key);
    return &entry.text;
}

void Font::DrawText(const Rect& rect, const std::u16string& text, float sizeW, float sizeH, TextAlign align,
                    const Colour& colour, float sRatio, float hRatio)
{
    if (!mImage)
        return;
    const std::span<const std::u16string> lines = Lines(text, rect.right - rect.left, sRatio, hRatio, sizeW, sizeH);
    RenderSystem* renderer = RenderSystem::getSingletonPtr();
    ColourScope colourScope(mImage, colour);
    float offset = 0;
    for (const std::u16string& line : lines) {
        Vector2 size;
        GetTextSize(line, size, sRatio, hRatio, sizeW, sizeH);
        float x = rect.left;
        float y = rect.top;
        if (align & ALIGN_HCENTER)
            x = rect.left + (rect.right - rect.left) * 0.5f - size.x * 0.5f;
        else if (align & ALIGN_RIGHT)
            x = rect.right - size.x;
        if (align & ALIGN_VCENTER) {
            // One line is centred by its height without hRatio, several with it. For a line height
            // of 20, sizeH 1 and hRatio 1.5, one line makes a block of 20 and two make 60; in a
            // rectangle from 0 to 100 they start at 40 and 20.
            const float block = lines.size() == 1 ? mLineHeight * sizeH
                                                  : mLineHeight * float(lines.size()) * sizeH * hRatio;
            y = rect.top + (rect.bottom - rect.top) * 0.5f - block * 0.5f;
        }
        float pen = 0;
        for (char16_t c : line) {
            if (c == kLineFeed)
                continue;
            const FontGlyph* glyph = FindGlyph(c);
            if (!glyph)
                continue;
            const float px = float(TruncToInt(x + pen));
            const float py = float(TruncToInt(y + offset));
            const float w = float(TruncToInt(glyph->width * sizeW));
            const float h = float(TruncToInt(glyph->height * sizeH));
            SetGlyphRect(*glyph);
            mImage->mX = px;
            mImage->mY = py;
            // The corners run from bottom left to bottom right, top right and top left, with y
            // growing downwards. The one set of vertices is filled anew for each glyph.
            Vertex* v = mImage->mRenderData.mVertexData;
            v[0].x = px;
            v[0].y = py + h;
            v[1].x = px + w;
            v[1].y = py + h;
            v[2].x = px + w;
            v[2].y = py;
            v[3].x = px;
            v[3].y = py;
            if (renderer)
                renderer->AddRenderData(&mImage->mRenderData);
            pen += glyph->width * sRatio * sizeW;
        }
        // The measured height already holds sizeH x hRatio; layouts rely on the squared step.
        offset += size.y * sizeH * hRatio;
    }
}

// The rectangle sets the wrapping width and the alignment, and clip alone decides what is cut off.
// Glyphs are drawn at their own size, so the layout is asked for with sizeW and sizeH of 1.
void Font::DrawTextClipped(const Rect& rect, const std::u16string& text, const Rect& clip, TextAlign align,
                           const Colour& colour, float sRatio, float hRatio)
{
    if (!mImage)
        return;
    const std::span<const std::u16string> lines = Lines(text, rect.right - rect.left, sRatio, hRatio, 1, 1);
    ColourScope colourScope(mImage, colour);
    float offset = 0;
    for (const std::u16string& line : lines) {
        Vector2 size;
        GetTextSize(line, size, sRatio, hRatio, 1, 1);
        float x = rect.left;
        float y = rect.top;
        if (align & ALIGN_HCENTER)
            x = float(TruncToInt(rect.left + rect.right - size.x) / 2);
        else if (align & ALIGN_RIGHT)
            x = rect.right - size.x;
        if (align & ALIGN_VCENTER) {
            const float block = lines.size() == 1 ? mLineHeight : mLineHeight * float(lines.size()) * hRatio;
            y = rect.top + (rect.bottom - rect.top) * 0.5f - block * 0.5f;
        }
        float pen = 0;
        for (char16_t c : line) {
            if (c == kLineFeed)
                continue;
            const FontGlyph* glyph = FindGlyph(c);
            if (!glyph)
                continue;
            const Rect source(glyph->x, glyph->y, glyph->x + glyph->width, glyph->y + glyph->height);
            // Unlike DrawText, this passes the position on with its fraction.
            ClipAndDrawSprite(source, clip, mImage, x + pen, y + offset);
            pen += glyph->width * sRatio;
        }
        // The measured height already holds hRatio, so it counts twice, as in DrawText: a glyph 20
        // high with 1.5 measures 30 and steps 45.
        offset += size.y * hRatio;
    }
}

void Font::DrawTextByKey(const Rect& rect, const std::string& key, float sizeW, float sizeH, TextAlign align,
                         const Colour& colour, float sRatio, float hRatio)
{
    // The pointer stays good through the draw, because DrawText does not touch the kept key texts.
    // Without one, the text is converted again on each call.
    if (const std::u16string* text = KeyText(key))
        DrawText(rect, *text, sizeW, sizeH, align, colour, sRatio, hRatio);
    else
        DrawText(rect, LocaleManager::getSingleton().getStringByNameAsUtf16(key), sizeW, sizeH, align, colour, sRatio,
                 hRatio);
}

void Font::DrawTextClippedByKey(const Rect& rect, const std::string& key, const Rect& clip, TextAlign align,
                                const Colour& colour, float sRatio, float hRatio)
{
    if (const std::u16string* text = KeyText(key))
        DrawTextClipped(rect, *text, clip, align, colour, sRatio, hRatio);
    else
        DrawTextClipped(rect, LocaleManager::getSingleton().getStringByNameAsUtf16(key), clip, align, colour, sRatio,
                        hRatio);
}

} // namespace Ravelin
