#include "fidonet/import.h"
#include "fidonet/mail_status.h"

#include "core/config.h"
#include "core/config_load.h"
#include "core/globals.h"
#include "platform/clock.h"
#include "platform/critical_section.h"
#include "platform/input_owner.h"
#include "platform/thread_start.h"
#include "ui/key_get.h"
#include "ui/message_box.h"

namespace {

// The error box stays up to 5 seconds; a key ends the wait early and is consumed.
void wait_for_key_up_to_5_seconds()
{
    InputOwner owner;  // the key is this box's
    for (int i = 0; i < 50; ++i) {
        if (key_ready()) {
            key_get();
            return;
        }
        clock_sleep_ms(100);
    }
}

// Beside a user's session the import takes only the time the user leaves; in the
// unattended modes nobody is at the screen and the run is all there is to wait for.
ThreadPriority import_priority()
{
    return config.do_mail == 2 || config.do_mail == 6 ? ThreadPriority::normal : ThreadPriority::idle;
}

}  // namespace

void inbound_thread(bool claimed)
{
    inbound_thread(claimed, current_address);
}

void inbound_thread(bool claimed, const NodeAddress& own)
{
    if (!claimed) {
        uint16_t idle = 0;
        if (!importer_busy.compare_exchange_strong(idle, 1))
            return;
    }
    if (inbound_directory().empty()) {
        {
            CriticalGuard critical;
            const std::string where = " Set INBOUND in " + config_source_text() + " ";
            error_box2(" I don't know where your Inbound directory is! ", where.c_str());
            wait_for_key_up_to_5_seconds();
            status_close();
        }
        mail_problem("no INBOUND directory is configured in " + config_source_text());
        importer_release();
        return;
    }
    {
        CriticalGuard critical;
        ++bg_thread_count;
    }
    thread_set_priority(import_priority());
    if (config.net_board == 0)
        config.net_board = 1;

    ImportRun run;
    run.own = own;
    import_packets(run);
    import_report(run);
    for (const std::string& line : run.problems)
        mail_problem(line);

    {
        CriticalGuard critical;
        --bg_thread_count;
    }
    importer_release();
}

bool inbound_thread_start()
{
    uint16_t idle = 0;
    if (!importer_busy.compare_exchange_strong(idle, 1))
        return false;
    try {
        thread_start([own = current_address] { inbound_thread(true, own); }, import_priority()).detach();
    } catch (...) {
        importer_release();
        return false;
    }
    return true;
}
