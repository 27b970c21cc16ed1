// The message search on texts in other character sets: the body text typed in the code
// page, or as UTF-8, finds the characters of a UTF-8 or CP866 text.
#include "search_fixture.h"

namespace {

class CharsetSearch : public SearchTest {
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        store(1, {{"nothing here\r"},
                  {"\x01" "CHRS: UTF-8 4\rGr\xc3\xbc\xc3\x9f Gott\r"},
                  {"\x01" "CHRS: CP866 2\r\x8f\xe0\xa8\xa2\xa5\xe2, \xac\xa8\xe0!\r"},
                  {"Gr\x81\xe1 aus dem Code\r"},
                  {"\x01" "CHRS: CP866 2\r\x8f\xe0\xa8 Hello wo\x8drld\r"}});
    }
    uint16_t search_from(uint16_t msg)
    {
        at(msg);
        return msg_search(1, false);
    }
};

TEST_F(CharsetSearch, BodyTextsMatchCharacters)
{
    const struct {
        const char* what;
        const char* body;
        bool pattern;
        uint16_t from, found;
    } cases[] = {
        {"typed in code page 437", "gr\x81\xe1 gott", false, 1, 2},
        {"typed as UTF-8", "Gr\xc3\xbc\xc3\x9f", false, 1, 2},
        {"a code-page text still matches its bytes", "gr\x81\xe1 aus", false, 1, 4},
        {"UTF-8 typed against CP866", "\xd0\xbc\xd0\xb8\xd1\x80", false, 1, 3},
        {"ASCII in a CP866 text, across a soft return", "HELLO WORLD", false, 1, 5},
        {"code-page bytes are other letters in a CP866 text", "\x8f\xe0", false, 4, 4},
        {"a ? is one character", "gr?? gott", true, 1, 2},
        {"a class holds characters", "gr[\x81x][\xe1y]", true, 1, 2},
        {"a ? before a code-page letter", "gr?\xe1", true, 1, 2},
        // The bytes BC C3 9F stand inside "üß" but are no characters of it.
        {"parts of UTF-8 characters match nothing", "\xbc\xc3\x9f", false, 1, 1},
    };
    for (const auto& c : cases) {
        search_criteria = SearchCriteria();
        SET_FIELD(search_criteria.body1, c.body);
        if (c.pattern)
            search_criteria.pattern[0] = check_on;
        EXPECT_EQ(search_from(c.from), c.found) << c.what;
    }
}

}  // namespace
