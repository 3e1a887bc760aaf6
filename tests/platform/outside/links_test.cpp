/*
 * Table-driven checks of the two steps a link goes through: percentEncodeUrl rewrites its bytes,
 * and prepareUrl accepts or refuses it. DesktopLinks::openUrl is called only for links that must
 * be refused, so a passing run launches nothing. Tests that provoke refusals switch stderr logging
 * off and back on themselves, because they use no fixture.
 */
#include "platform/outside/links.hpp"

#include <string>
#include <vector>

#include "outside_fixture.hpp"

namespace {

using namespace platform;

TEST(LinkEncoding, EncodesOnlyWhatIsOutsideTheUrlSafeSet) {
    // The string with an embedded zero needs its explicit length of 17; without it, construction
    // would stop at the zero and keep 15 characters. In "%zz%4" neither percent sign is followed
    // by two hex digits, so each becomes %25.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"https://example.com/a b", "https://example.com/a%20b"},
        {"mailto:help@example.com?subject=Tussle Feedback&body=Please send us your advice: ",
         "mailto:help@example.com?subject=Tussle%20Feedback&body=Please%20send%20us%20your%20advice:%20"},
        // reserved and unreserved characters keep the link's structure
        {"https://e.com/p;x?a=1&b=[2]#frag!$'()*+,@-._~", "https://e.com/p;x?a=1&b=[2]#frag!$'()*+,@-._~"},
        {"https://e.com/\"<x>\"", "https://e.com/%22%3Cx%3E%22"},
        {"https://e.com/{|}\\^`", "https://e.com/%7B%7C%7D%5C%5E%60"},
        {"https://e.com/\xC3\xBC", "https://e.com/%C3%BC"},
        {"https://e.com/a\nb\tc\x7F", "https://e.com/a%0Ab%09c%7F"},
        {std::string("https://e.com/a\0b", 17), "https://e.com/a%00b"},
        // an escape already there stays; a lone percent sign is encoded
        {"https://e.com/a%2Fb%c3%bc", "https://e.com/a%2Fb%c3%bc"},
        {"https://e.com/100%", "https://e.com/100%25"},
        {"https://e.com/%zz%4", "https://e.com/%25zz%254"},
    };
    for (const auto& [raw, encoded] : table) {
        EXPECT_EQ(percentEncodeUrl(raw), encoded) << raw;
    }
}

TEST(LinkSchemes, OnlyWebAndMailLinksAreOpened) {
    setLogToStderr(false);
    // The scheme matches in either case, but a web link without "//" or a mail link without an
    // address is refused.
    const std::vector<std::pair<std::string, bool>> table = {
        {"http://example.com", true},
        {"HTTPS://example.com/store/apps/details?id=com.example", true},
        {"mailto:help@example.com", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com", false},
        {"sms:123", false},
        {"-http://example.com", false},  // would read as an option of the launcher
        {"example.com", false},
        {"", false},
        {"://example.com", false},
        {"http:example.com", false},
        {"https://", false},
        {"mailto:", false},
    };
    DesktopLinks links;
    for (const auto& [url, allowed] : table) {
        SCOPED_TRACE(url);
        EXPECT_EQ(prepareUrl(url).has_value(), allowed);
        if (!allowed) {
            EXPECT_FALSE(links.openUrl(url));  // refused before anything starts
        }
    }
    setLogToStderr(true);
}

TEST(LinkSchemes, RefusalIsLogged) {
    setLogToStderr(false);
    // Created before the call so that the refusal's message falls inside the capture.
    LogCapture log;
    EXPECT_FALSE(prepareUrl("javascript:alert(1)"));
    EXPECT_TRUE(log.contains("Links: refused a link with the scheme \"javascript\""));
    setLogToStderr(true);
}

}  // namespace
