#pragma once
// The reader's board with the search criteria, the twit list, the subtopic list and the
// dialog boxes as they are at program start, and left that way for the tests after.
#include "reader/file_area_lookup.h"
#include "reader/search.h"
#include "reader/subtopic_list.h"
#include "reader/twit_list.h"
#include "reader_fixture.h"

inline void reset_search_state()
{
    search_criteria = SearchCriteria();
    twit_free();
    subtopic_free();
    twit_boxes = TwitBoxes();
    subtopic_boxes = SubtopicBoxes();
    assoc_dir.clear();
    last_msgid.clear();
    last_reply.clear();
    last_subtopic.clear();
    assoc_file.clear();
    orig_domain.clear();
}

class SearchTest : public ReaderTest {
protected:
    explicit SearchTest(uint16_t cols = 80, uint16_t rows = 25) : ReaderTest(cols, rows) {}
    void SetUp() override
    {
        ReaderTest::SetUp();
        reset_search_state();
    }
    void TearDown() override
    {
        reset_search_state();
        ReaderTest::TearDown();
    }

    // Makes msg current (its header read) the way the reader has it when a key comes.
    void at(uint16_t msg)
    {
        current_msg = msg;
        msg_read_header();
    }

    static void set(char* field, const char* text, size_t size) { std::snprintf(field, size, "%s", text); }
};

#define SET_FIELD(field, text) SearchTest::set(field, text, sizeof field)
