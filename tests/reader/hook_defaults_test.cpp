// Every hook record reset to what it holds before the layers above fill it in: each hooked
// command is then a command that is not there, answered with the invalid-key beep (or
// nothing where no answer is due), and none of them crashes.
#include "reader/reader_fixture.h"

#include "core/config_hooks.h"
#include "penmark/startup_hooks.h"
#include "platform/bell_ring.h"
#include "platform/input.h"
#include "reader/export_print.h"
#include "reader/reader_hooks.h"
#include "ui/key_codes.h"
#include "ui/ui_state.h"

#include <vector>

namespace {

// Runs the reader on freshly constructed hook records and counts the beeps that reach a replaced
// bell sink. One test types commands at the running reader and compares the count after each
// command; the other calls members of the hook records directly. The counter is at file scope and
// so outlives a test, which is why the fixture zeroes it before installing the sink and takes the
// sink away afterwards.
int bells = 0;

class HookDefaults : public ReaderTest {
protected:
    void SetUp() override
    {
        // The base must come first: it rebuilds config, which would undo the quiet setting made
        // below.
        ReaderTest::SetUp();
        reader_hooks = ReaderHooks();
        config_hooks = ConfigHooks();
        startup_hooks = StartupHooks();
        print_hooks = PrintHooks();
        input_set_wait_hook(nullptr);
        config.quiet = false;
        bells = 0;
        bell_set_sink([] { ++bells; });
    }
    void TearDown() override
    {
        bell_set_sink(nullptr);
        ReaderTest::TearDown();
    }
};

struct HookedKeys {
    const char* command;
    std::vector<int> keys;
};

TEST_F(HookDefaults, EveryHookedReaderKeyBeepsAndTheMessageStays)
{
    // The 15 Downs go from item 0 to item 15 of the Misc menu, " Breakdown Echo ", so inserting an
    // item above it changes this count.
    std::vector<int> breakdown = {'/', 'i'};
    breakdown.insert(breakdown.end(), 15, key_down);
    breakdown.push_back(key_enter);
    const std::vector<HookedKeys> cases = {
        {"kill junk", {key_ctrl_k}},     {"custom menu", {'\\'}},      {"breakdown", breakdown},
        {"header editor", {key_f7}},     {"attributes", {'E'}},        {"attributes", {key_ctrl_f7}},
        {"new message", {'W'}},          {"new message", {key_f4}},    {"import", {key_alt_w}},
        {"reply", {'R'}},                {"reply", {key_f5}},          {"net reply", {key_ctrl_r}},
        {"edit text", {key_f3}},         {"origin", {key_alt_o}},      {"move/forward", {key_f10}},
    };
    // The message asks for a return receipt: leaving it asks nothing without the writer.
    store(1, {{"one\r", "Ann", "Bob", "First", attr_rreq}, {"two\r"}});
    // Step i first judges command i - 1, then types command i. After "kill junk" (case 0), step 1
    // expects one beep.
    std::vector<std::function<void()>> steps;
    // The loop runs one past the last case, so that the last command is judged too before Right
    // leaves the message.
    for (size_t i = 0; i <= cases.size(); ++i)
        steps.push_back([&, i] {
            if (i > 0) {
                EXPECT_EQ(bells, static_cast<int>(i)) << cases[i - 1].command;
                EXPECT_EQ(current_msg, 1) << cases[i - 1].command;
                EXPECT_TRUE(row(0).starts_with("Fm: Ann")) << cases[i - 1].command;
            }
            if (i < cases.size())
                for (int key : cases[i].keys)
                    screen.keys({key});
            else
                screen.keys({key_right});
        });
    steps.push_back([&] {
        EXPECT_EQ(current_msg, 2);
        EXPECT_EQ(bells, static_cast<int>(cases.size())) << "leaving asked for no receipt";
    });
    read_from(1, std::move(steps));
    // None of the commands for new messages, replies or import added to the base.
    EXPECT_EQ(msg_count, 2);
}

TEST_F(HookDefaults, TheOtherRecordsDoWithoutTheLayersAbove)
{
    EXPECT_EQ(config_hooks.area_messages(1), 0);
    EXPECT_EQ(config_hooks.read_header(), 0);
    config_hooks.load_nodelist();
    EXPECT_FALSE(startup_hooks.import_start());
    startup_hooks.export_run();
    // One beep from import_start and one from export_run; the three config_hooks calls before them
    // must therefore be silent.
    EXPECT_EQ(bells, 2) << "the import and export that are not there";
    EXPECT_EQ(startup_hooks.mail_status(), 0);
    print_hooks.report(" Printing ", " Complete ");
    EXPECT_EQ(ui_state.macro_expander("run *N"), "run *N");
}

}  // namespace
