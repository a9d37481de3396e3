/*
 * Checks the text table from XML file to UTF-16 string, including how bad input is reported. Tests
 * write a document into the scratch folder, load it through the fixture's file manager and look
 * keys up. Failures differ by stage: a malformed document makes Load return false, while a missing
 * file or an unknown key raises an assertion.
 */
#include "DataFixture.h"
#include "support/AssertCatcher.h"

#include "Script/locale_manager.h"

#include <vector>

using namespace Ravelin;
using datatest::DataTest;
using testsupport::AssertCatcher;
using testsupport::AssertionRaised;

namespace {

// Wraps entries in the <root> element; under another document element the table stays empty.
std::string Document(const std::string& entries) { return "<?xml version=\"1.0\"?>\n<root>\n" + entries + "</root>\n"; }

// The text goes in unescaped, so a case can pass CDATA or an XML comment as markup.
std::string Entry(const std::string& key, const std::string& text)
{
    return "<string><text>" + key + "</text><translate>" + text + "</translate></string>\n";
}

} // namespace

using Locale = DataTest;

TEST_F(Locale, LoadsEntriesAndConvertsToUtf16)
{
    struct Case {
        const char* what;
        std::string xml;
        std::string key;
        std::u16string expected;
        const char* report;   // the assertion expected instead of a text, when set
    };
    // In the length case, 16383 one-byte letters plus a two-byte Ф make 16385 bytes. The limit of
    // 16384 falls inside that character, so the text is cut at 16383 and no half character
    // remains.
    const std::vector<Case> cases = {
        { "a later duplicate key wins", Document(Entry("k", "first") + Entry("k", "second")), "k", u"second", nullptr },
        { "any element name counts", Document("<whatever><text>k</text><translate>v</translate></whatever>"), "k",
            u"v", nullptr },
        { "an empty translate gives an empty text", Document(Entry("k", "")), "k", u"", nullptr },
        { "CDATA is read", Document(Entry("k", "<![CDATA[<b>&x</b>]]>")), "k", u"<b>&x</b>", nullptr },
        { "only the first text child counts", Document(Entry("k", "one<!-- c -->two")), "k", u"one", nullptr },
        { "the key is case-sensitive", Document(Entry("game_name", "x")), "Game_Name", u"",
            "Don't find getStringByNameAsUtf16: Game_Name" },
        { "a character above U+FFFF is a surrogate pair", Document(Entry("k", "a\xF0\x9F\x98\x80")), "k",
            u"a\U0001F600", nullptr },
        { "Cyrillic", Document(Entry("k", "Ферма")), "k", u"Ферма", nullptr },
        { "a text past 16384 bytes is cut before the character that crosses it",
            Document(Entry("k", std::string(16383, 'a') + "ФФ")), "k", std::u16string(16383, u'a'), nullptr },
        { "invalid UTF-8 is reported", Document(Entry("k", "bad\xFF")), "k", u"", "No utf8" },
        { "an empty key gives an empty text", Document(Entry("k", "v")), "", u"", nullptr },
        { "a malformed document gives an empty table", "<root><string><text>k</text></root>", "k", u"",
            "Don't find getStringByNameAsUtf16: k" },
        { "another document element gives an empty table", "<texts>" + Entry("k", "v") + "</texts>", "k", u"",
            "Don't find getStringByNameAsUtf16: k" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("strings.xml", c.xml);
        // A new table for each case, since loading merges into what is already there and an old
        // "k" would answer for a document that gives nothing.
        LocaleManager locale;
        // The result is not checked because some cases load a bad document on purpose; the lookup
        // below shows the outcome.
        locale.Load("strings.xml");
        AssertCatcher catcher;
        try {
            std::u16string text = locale.getStringByNameAsUtf16(c.key);
            // Reaching this line means nothing was raised, so a case that names a report fails
            // here; the catch branch checks the reverse.
            EXPECT_EQ(c.report, nullptr) << "no report";
            EXPECT_EQ(text, c.expected);
        } catch (const AssertionRaised& raised) {
            ASSERT_NE(c.report, nullptr) << raised.message;
            EXPECT_EQ(raised.message, c.report);
        }
    }
    // Confirms that the literal used in the table really is the pair D83D DE00, not only equal to
    // the converted text.
    EXPECT_EQ(u"a\U0001F600", std::u16string({ u'a', char16_t(0xD83D), char16_t(0xDE00) }));
}

TEST_F(Locale, MalformedDocumentIsLogged)
{
    Write("strings.xml", "<root><string><text>k</text></root>");
    LocaleManager locale;
    EXPECT_FALSE(locale.Load("strings.xml"));
    EXPECT_TRUE(locale.GetTexts().empty());
    EXPECT_TRUE(Logged("strings.xml: XML error: ")) << AllLogLines();
    EXPECT_TRUE(Logged(" at offset ")) << AllLogLines();
}

TEST_F(Locale, MissingKeyIsLoggedAndReported)
{
    Write("strings.xml", Document(Entry("k", "v")));
    LocaleManager locale;
    ASSERT_TRUE(locale.Load("strings.xml"));
    EXPECT_ASSERT_MESSAGE(locale.getStringByNameAsUtf16("nope"), "Don't find getStringByNameAsUtf16: nope");
    EXPECT_TRUE(Logged("Don't find getStringByNameAsUtf16: nope"));
}

// Key "b" is in both files: the second load replaces "two" with "zwei" and leaves "a" from the
// first alone.
TEST_F(Locale, SeveralFilesMergeLaterOnesReplacing)
{
    Write("media/strings.xml", Document(Entry("a", "one") + Entry("b", "two")));
    Write("media/more.xml", Document(Entry("b", "zwei") + Entry("c", "drei")));
    mFiles->AddPath("media");
    LocaleManager locale;
    ASSERT_TRUE(locale.Load("strings.xml"));
    ASSERT_TRUE(locale.Load("more.xml"));
    const std::map<std::string, std::string> expected = { { "a", "one" }, { "b", "zwei" }, { "c", "drei" } };
    EXPECT_EQ(locale.GetTexts(), expected);
}

TEST_F(Locale, MissingFileIsReported)
{
    LocaleManager locale;
    EXPECT_ASSERT_MESSAGE(locale.Load("strings.xml"), "File not load: strings.xml");
    // The failed load leaves the manager registered as the singleton.
    EXPECT_EQ(&LocaleManager::getSingleton(), &locale);
}
