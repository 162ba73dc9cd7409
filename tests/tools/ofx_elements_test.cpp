// The OFX reader's text searches and tag table against plain definitions of what they find:
// they read eight bytes at a time, so every start, limit and end of the text is tried, with
// bytes that only differ from the ones looked for by a bit or by a carry.
#include "tools/import/ofx_elements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

std::string RandomText(std::mt19937& random, std::size_t size) {
    // '<' and its neighbours, '<' with bit 7 set, and NUL, 0xFF, a line end and an ampersand.
    constexpr char kBytes[] = {'<', '=', ';', '\xBC', '\x00', '\xFF', '\n', '&', 'a'};
    std::string text(size, ' ');
    for (char& c : text) c = kBytes[random() % std::size(kBytes)];
    return text;
}

TEST(OfxText, SearchesAndCountsFindWhatAByteByByteLookFinds) {
    std::mt19937 random(18);
    for (int round = 0; round < 400; ++round) {
        const std::string text = RandomText(random, random() % 40);
        std::size_t count = 0;
        for (char c : text) count += c == '<';
        ASSERT_EQ(CountByte(text, '<'), count) << round;
        for (std::size_t from = 0; from <= text.size(); ++from)
            for (std::size_t limit = from; limit <= text.size(); ++limit) {
                std::size_t first = from;
                while (first < limit && text[first] != '<' && text[first] != '\xFF') ++first;
                ASSERT_EQ(FindEither(text, from, limit, '<', '\xFF'), first) << round << " " << from << " " << limit;
            }
    }
}

TEST(OfxText, EveryTagIsFoundInAnyCaseAndNoOtherName) {
    for (const ofx_tags::Named& named : ofx_tags::kNamed) {
        std::string small(named.name), mixed(named.name);
        for (char& c : small) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        for (std::size_t i = 0; i < mixed.size(); i += 2) mixed[i] = small[i];
        for (const std::string& written : {std::string(named.name), small, mixed}) {
            // At the text's very end, where fewer than eight bytes can be read, and before more.
            const std::string text = "<" + written + ">" + "<NAME>value";
            EXPECT_EQ(OfxTagOf(written, written.size()), named.tag) << written;
            EXPECT_EQ(OfxTagOf(std::string_view(text).substr(1, written.size()), text.size() - 1), named.tag)
                << written;
        }
        // One letter more, one less, or one other: no tag of the table.
        const std::string longer = std::string(named.name) + "X", shorter(named.name.substr(1));
        std::string other(named.name);
        other.back() = other.back() == 'Q' ? 'R' : 'Q';
        for (const std::string& near : {longer, shorter, other}) {
            const bool is_another = std::any_of(std::begin(ofx_tags::kNamed), std::end(ofx_tags::kNamed),
                                                [&](const ofx_tags::Named& n) { return n.name == near; });
            const std::string text = near + ">....>....";
            if (!is_another) {
                EXPECT_EQ(OfxTagOf(std::string_view(text).substr(0, near.size()), text.size()), OfxTag::Other) << near;
            }
        }
    }
    EXPECT_EQ(OfxTagOf("", 0), OfxTag::Other);
    EXPECT_EQ(OfxTagOf("?xml version=\"1.0\"?", 19), OfxTag::Other);
}

TEST(OfxText, AValueEndsAtItsLineAndItsEntitiesAreDecoded) {
    struct Case {
        std::string text;  // after the tag
        std::string value;
    } cases[] = {
        {"  Water &amp; Sewer \nnext", "Water & Sewer"},
        {"Grocer\n&amp;", "Grocer"},  // an entity on the next line is not the value's
        {"AT&T", "AT&T"},
        {"", ""},
        {"12345678901234567&lt;", "12345678901234567<"},
    };
    for (const Case& c : cases) {
        const std::string input = ">" + c.text + "<NEXT>";
        OfxElement element;
        element.Take(input, 1, input.size() - 6);
        EXPECT_TRUE(element.seen);
        EXPECT_EQ(element.text, c.value) << c.text;
    }
}

}  // namespace
