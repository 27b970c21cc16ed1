/*
 * Checks parse_address, which reads an address at a cursor, moves the cursor past what it took,
 * fills a NetAddress and can complete it from a list of own addresses. Two tables pin the result,
 * the fields and the cursor offset, first without the list and then with it. Another test shows
 * what a text without an address leaves alone. The last one feeds random texts and checks just the
 * bounds of cursor and domain.
 */
#include "core/parse_address.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>

namespace {

struct AddressCase {
    const char* text;
    int result;
    uint16_t zone, net, node, point;
    const char* domain;  // nullptr: none
    size_t consumed;     // characters the cursor moved
};

TEST(ParseAddress, PiecesWithoutDefaults)
{
    const AddressCase cases[] = {
        {"2:250/101.3@fidonet", 0, 2, 250, 101, 3, "fidonet", 19},
        {"fidonet#2:250/101", 0, 2, 250, 101, 0, "fidonet", 17},
        {"250/101", -1, 0, 250, 101, 0, nullptr, 7},
        {"0", -1, 0, 0, 0, 0, nullptr, 1},
        {"2:250/101 more text", -1, 2, 250, 101, 0, nullptr, 10},
        {"  \t1:2/3@fido more", 0, 1, 2, 3, 0, "fido", 14},
        {"fido.net#2:250/101", 0, 2, 250, 101, 0, "fido", 18},
        {"1:2/3.4@fido.net rest", 0, 1, 2, 3, 4, "fido", 13},
        {"1:2/3.4@fido.   rest", 0, 1, 2, 3, 4, "fido", 16},
        {"99:1/2@othernet.ftn", 0, 99, 1, 2, 0, "othernet", 16},
        {"1:2/3@.ftn", -1, 1, 2, 3, 0, nullptr, 7},
        {"1:2/3.4\rnext", -1, 1, 2, 3, 4, nullptr, 8},
        {"1:2/3@", -1, 1, 2, 3, 0, nullptr, 6},
        {"2:250/101.7", -1, 2, 250, 101, 7, nullptr, 11},
        {"3:x/y", -1, 3, 0, 0, 0, nullptr, 5},
        {"99999999999999999999:1/1", -1, 65535, 1, 1, 0, nullptr, 24},
        {"2:250/101@" "abcdefghijklmnopqrstuvwxyzabcdefghijklmnop", 0, 2, 250, 101, 0,
         "abcdefghijklmnopqrstuvwxyzabcdefghij", 52},
    };
    for (const AddressCase& c : cases) {
        // Built anew for each row, so that no field carries over from the row before.
        NetAddress a;
        const char* cursor = c.text;
        EXPECT_EQ(parse_address(cursor, a, nullptr), c.result) << c.text;
        EXPECT_EQ(a.zone, c.zone) << c.text;
        EXPECT_EQ(a.net, c.net) << c.text;
        EXPECT_EQ(a.node, c.node) << c.text;
        EXPECT_EQ(a.point, c.point) << c.text;
        EXPECT_EQ(a.domain.has_value(), c.domain != nullptr) << c.text;
        // The check above doesn't stop the test when it fails, so an absent domain must not be
        // dereferenced here.
        if (c.domain && a.domain) {
            EXPECT_EQ(*a.domain, c.domain) << c.text;
        }
        EXPECT_EQ(static_cast<size_t>(cursor - c.text), c.consumed) << c.text;
    }
}

TEST(ParseAddress, NoAddressStoresNothing)
{
    for (const char* text : {"hello", "hello world", "", "   ", "word\r"}) {
        // The fields start at 9 because a stored 0 would otherwise look like an untouched field.
        NetAddress a;
        a.zone = 9;
        a.net = 9;
        a.node = 9;
        a.point = 9;
        a.domain = "old";
        const char* cursor = text;
        EXPECT_EQ(parse_address(cursor, a, nullptr), -1) << text;
        EXPECT_EQ(a.zone, 9) << text;
        EXPECT_EQ(a.net, 9) << text;
        EXPECT_EQ(a.node, 9) << text;
        EXPECT_EQ(a.point, 9) << text;
        EXPECT_FALSE(a.domain) << "the domain is cleared first";
    }
    NetAddress a;
    // A null text must give -1 without being read.
    const char* none = nullptr;
    EXPECT_EQ(parse_address(none, a, nullptr), -1);
}

TEST(ParseAddress, DefaultsFillNetZoneAndDomain)
{
    // The order matters: the first entry supplies what nothing else decides, and entries 1, 3 and
    // 4 share zone 2 so that a lookup by zone alone would give the wrong domain for nets 251 and
    // 252.
    const std::vector<NodeAddress> mine = {
        {2, 250, 1, 0, "fidonet"},
        {1, 100, 2, 0, "zone1net"},
        {2, 251, 3, 0, "othernet"},
        {2, 252, 4, 0, "latenet"},
    };
    struct DefaultCase {
        const char* text;
        int result;
        uint16_t zone, net;
        const char* domain;
    };
    const DefaultCase cases[] = {
        {"250/101", 0, 2, 250, "fidonet"},
        {"101", 0, 2, 250, "fidonet"},           // net and zone from the first entry
        {"100/7", 0, 1, 100, "zone1net"},        // zone of the entry with that net, and its domain
        {"251/7", 0, 2, 251, "othernet"},        // up to and including the entry with net 251
        {"3:252/7", 0, 3, 252, "fidonet"},       // no entry of zone 3 before net 252
        {"2:252/7", 0, 2, 252, "latenet"},
        {"2:250/7@own", 0, 2, 250, "own"},
    };
    for (const DefaultCase& c : cases) {
        NetAddress a;
        const char* cursor = c.text;
        EXPECT_EQ(parse_address(cursor, a, &mine), c.result) << c.text;
        EXPECT_EQ(a.zone, c.zone) << c.text;
        EXPECT_EQ(a.net, c.net) << c.text;
        // Ends the test on a missing domain, since the next line dereferences it.
        ASSERT_TRUE(a.domain) << c.text;
        EXPECT_EQ(*a.domain, c.domain) << c.text;
    }
    // An empty list has no first entry to take defaults from, so the result is the same -1 as
    // without a list.
    const std::vector<NodeAddress> empty;
    NetAddress a;
    const char* cursor = "250/101";
    EXPECT_EQ(parse_address(cursor, a, &empty), -1);
}

TEST(ParseAddress, TextsOfAnyShapeStayInsideTheirBuffer)
{
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 rng(3);
    const std::string alphabet = "0123456789:/.@# \t\rfidonet-\x01\xff";
    const std::vector<NodeAddress> mine = {{2, 250, 1, 0, "fidonet"}, {2, 0, 0, 0, ""}};
    for (int round = 0; round < 20000; ++round) {
        std::string text(rng() % 40, ' ');
        for (char& c : text)
            c = alphabet[rng() % alphabet.size()];
        // An exact-size heap copy, so that a read past the end shows under the sanitizer.
        std::unique_ptr<char[]> copy(new char[text.size() + 1]);
        std::memcpy(copy.get(), text.c_str(), text.size() + 1);
        const char* cursor = copy.get();
        NetAddress a;
        parse_address(cursor, a, round % 2 ? &mine : nullptr);
        // The cursor may come to rest on the terminating zero, at text.size(), but not beyond it.
        ASSERT_GE(cursor, copy.get());
        ASSERT_LE(cursor, copy.get() + text.size());
        if (a.domain) {
            ASSERT_LE(a.domain->size(), 36u);
            ASSERT_FALSE(a.domain->empty());
        }
    }
}

}  // namespace
