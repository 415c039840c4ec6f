// What the URL label opens for the text of the URL field.
#include <gtest/gtest.h>

#include "tagedit/TagUrl.h"

using sv::TagUrlToOpen;

// An empty result means the label opens nothing.
TEST(TagUrlToOpen, OnlyWebAddressesOpen) {
    const std::string marker = "<No Changes>";
    struct Case {
        const char* text;
        std::optional<std::string> url;
    };
    const Case cases[] = {
        {"example.com", "http://www.example.com"},
        {"www.example.com/a", "http://www.example.com/a"},
        {"music.www.example.com", "http://music.www.example.com"},
        {"example.com:8080/x", "http://www.example.com:8080/x"},
        {"https://example.com", "https://example.com"},
        {"HTTP://example.com", "HTTP://example.com"},
        {"", std::nullopt},
        {"<No Changes>", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"mailto:a@b.c", std::nullopt},
        {"/usr/bin/xterm", std::nullopt},
        {"~/bin/run", std::nullopt},
        {"../x", std::nullopt},
        {"example.com; rm -rf", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(TagUrlToOpen(c.text, marker), c.url) << c.text;
}
