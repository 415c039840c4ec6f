/*
 * Checks how web and mail links are put together and which addresses count as web addresses.
 */
#include <gtest/gtest.h>

#include "catalog/WebLinks.h"

using namespace sv;

TEST(WebLinks, PagesCarryTheReferrerAndTheVersionTextAsItStands) {
    EXPECT_EQ(WebSitePage("https://s.example.org", "About", "4.5"),
              "https://s.example.org/index.php?refer=About&v=4.5");
    EXPECT_EQ(SupportMailLink("help@s.example.org"), "mailto:help@s.example.org");
    // The subject is percent-encoded, including the colon and slashes of the site address, so that
    // it stays one value within the link.
    EXPECT_EQ(TellAFriendLink("https://s.example.org"),
              "mailto:?subject=Take%20a%20look%20at%20Sonvela%3A%20https%3A%2F%2Fs.example.org");
}

TEST(WebLinks, OnlyHttpAndHttpsAreWebAddresses) {
    EXPECT_TRUE(IsWebAddress("http://a.example"));
    EXPECT_TRUE(IsWebAddress("HTTPS://a.example"));
    // A bare "https:" is refused as well, so the scheme name alone is not enough.
    for (const char* other :
         {"file:///etc/passwd", "javascript:alert(1)", "mailto:x@y", "ftp://a", "https:", ""})
        EXPECT_FALSE(IsWebAddress(other)) << other;
}
