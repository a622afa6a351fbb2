// A bank text shows as written unless it is markup: which "<" and "&" start
// markup, what a page gets, what a plain view shows, and the way back for texts
// from plain sources.
#include <gtest/gtest.h>

#include "render/markup.h"

namespace {

// One table row: a bank text, the HTML a page gets for it, and what a plain view shows.
struct MarkupCase {
    const char* text;
    const char* page;   // pageHtml
    const char* shown;  // shownText
};

}  // namespace

TEST(Markup, OnlyTagsThePagesKnowAndKnownEntitiesAreMarkup) {
    // A "<" counts as a tag only with a closing ">" and a known name: script and bx are escaped,
    // "<b " is escaped because the next "<" comes before any ">", and "<i>" stays. Known named and
    // numeric entities stay; "&bogus;", "&#0;" and "&amp" without a semicolon are escaped. The
    // plain view drops img, and turns br and p into line breaks.
    const MarkupCase cases[] = {
        {"Что больше: 2 < 3 & 5 > 4?", "Что больше: 2 &lt; 3 &amp; 5 &gt; 4?", "Что больше: 2 < 3 & 5 > 4?"},
        {"Is a < b and c > d true?", "Is a &lt; b and c &gt; d true?", "Is a < b and c > d true?"},
        {"yes, a <b", "yes, a &lt;b", "yes, a <b"},  // no ">": no tag
        {"H<sub>2</sub>O и <B>жирный</B>", "H<sub>2</sub>O и <B>жирный</B>", "H2O и жирный"},
        {"<font color=\"red\">x</font><br/>y", "<font color=\"red\">x</font><br/>y", "x\ny"},
        {"<p>a</p><p>b</p>", "<p>a</p><p>b</p>", "a\nb"},
        {"<img src='a.png' alt='1 > 0'>", "<img src='a.png' alt='1 > 0'>", ""},
        {"<script>x</script> <bx> <b <i>", "&lt;script&gt;x&lt;/script&gt; &lt;bx&gt; &lt;b <i>", "<script>x</script> <bx> <b "},
        {"AT&T, a&&b, &amp;, &nbsp;, &#8212;, &#x41;, &bogus;, &#0;, &amp", "AT&amp;T, a&amp;&amp;b, &amp;, &nbsp;, &#8212;, &#x41;, &amp;bogus;, &amp;#0;, &amp;amp",
         "AT&T, a&&b, &, \u00A0, \u2014, A, &bogus;, &#0;, &amp"},
        {"\"кавычки\"", "&quot;кавычки&quot;", "\"кавычки\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(render::pageHtml(c.text), c.page);
        EXPECT_EQ(render::shownText(c.text), c.shown);
    }
}

// showingAsWritten escapes only a "<" or "&" that would otherwise be read as markup; the second
// check shows the round trip through shownText giving back the plain text.
TEST(Markup, APlainTextStoredToShowAsWrittenShowsExactlySo) {
    const struct {
        const char* plain;
        const char* stored;
    } cases[] = {
        {"2 < 3 & 5 > 4", "2 < 3 & 5 > 4"},
        {"<b>не жирный</b>", "&lt;b>не жирный&lt;/b>"},
        {"&lt; и &amp;", "&amp;lt; и &amp;amp;"},
        {"<b <i>", "&lt;b &lt;i>"},  // an escaped tag further on must not close the first
        {"AT&T &bogus;", "AT&T &bogus;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(render::showingAsWritten(c.plain), c.stored);
        EXPECT_EQ(render::shownText(render::showingAsWritten(c.plain)), c.plain);
    }
}

TEST(Markup, AListRowShowsTheBeginningOfWhatTheTextShows) {
    EXPECT_EQ(render::shownPreview("<b>2 < 3</b>"), "2 < 3");
    std::string huge;
    // 20000 copies of "<b>ab</b>" are 180000 bytes of markup, far past the preview limit.
    for (int i = 0; i < 20000; ++i) huge += "<b>ab</b>";
    const std::string preview = render::shownPreview(huge);
    EXPECT_EQ(preview.substr(0, 6), "ababab");
    // The ellipsis "…" is three bytes in UTF-8, hence the last three bytes.
    EXPECT_EQ(preview.substr(preview.size() - 3), "…");
    // The preview is cut from the shown text, so no tag, not even a cut one, is left in it.
    EXPECT_EQ(preview.find('<'), std::string::npos);
}
