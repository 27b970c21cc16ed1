/*
 * Makes up the messages of one area from a seeded generator. For each message it picks the writer,
 * then the addressee and subject, fills the header, and builds the text in the order kludges,
 * body, tear and origin lines, SEEN-BY and PATH, leaving out what the kind of area does not use.
 * Replies look back at earlier results, so out, bodies and msgids grow together, one entry a
 * message. The random choices draw on one generator: one draw more or fewer shifts those that
 * follow.
 */
#include "tools/mkdemo/demo_board.h"

#include "core/net_address.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

struct Person {
    const char* name;
    uint16_t zone, net, node, point;
};

const Person people[] = {
    {"Jan Stolz", 2, 250, 102, 0},    {"Maria Keller", 2, 2426, 1100, 0},
    {"Bob Hartley", 1, 396, 45, 0},   {"Lena Fischer", 2, 280, 5555, 0},
    {"Piet de Vries", 2, 280, 1017, 3}, {"Tom Walker", 1, 3603, 140, 0},
    {"Ulla Berg", 2, 201, 329, 0},    {"Kees Jansen", 2, 500, 133, 0},
    {"Anna Lind", 2, 203, 512, 1},    {"Rolf Meyer", 2, 2401, 207, 0},
    {"Sysop Demo", 2, 250, 101, 0},
};
constexpr int person_count = sizeof people / sizeof people[0];
// The sysop has to stay the last entry: writers are drawn with rng() % (person_count - 1), which
// gives 0 to 9 for these eleven people and so never the sysop, who writes only where the code says
// so.
constexpr int sysop = person_count - 1;

const char* const echo_subjects[] = {
    "DosSemWait and thread priorities", "16-bit far pointers again",
    "Presentation Manager or text mode?", "Huge memory allocation",
    "Named pipes between sessions", "VIO calls in a window",
    "Compiler bug in the large model", "Mailer event schedule",
    "Nodelist compiler crashes", "Zone mail hour", "Echo policy update",
    "Packet passwords", "Duplicate messages in the echo", "New node in the net",
    "Modem init strings", "Tosser speed",
};
const char* const local_subjects[] = {
    "Welcome to the board", "Meeting on Friday", "Lost floppy disks",
    "Games section", "Upload ratio", "Printer for sale",
};
const char* const net_subjects[] = {
    "Your node entry", "File request", "Routing question", "Points setup",
    "Thanks for the help", "Session password",
};

const char* const sentences[] = {
    "I tried the same thing last week and the system locked up twice.",
    "The documentation is not very clear about this point.",
    "With the large memory model every pointer is a far pointer, so it costs time.",
    "A RAM semaphore is cheaper than a system semaphore inside one process.",
    "My mailer polls the hub every two hours during the night.",
    "Did you check the priority class of the background thread?",
    "The nodelist came in late this week, so the index was stale.",
    "Running the tosser from the event file works fine for me.",
    "Keep the stack of the thread small, but not too small.",
    "Our net has grown to almost sixty nodes now.",
    "Please quote only what you answer to, the echo is busy enough.",
    "The modem answers at 14400 but the line is noisy.",
    "Let me know if you want the source, I can send it by netmail.",
    "I would use a critical section only for a handful of instructions.",
    "That was fixed in the last service pak, as far as I know.",
    "The window is drawn with the VIO calls, which are fast enough.",
    "Did anybody else see the duplicates from the other zone?",
    "The hub will be down on Sunday for a disk upgrade.",
    "Crash mail to the host works, but routed mail takes a day.",
    "I still run the board on a 386 with eight megabytes.",
};

std::string date_text(std::mt19937& rng, int index, int count)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Spread the messages over the autumn of 1993, in order.
    int day_of_span = index * 90 / std::max(count, 1);
    // The span runs from 0 to 89, so the month is 8 to 10, counted from 0, and the day 1 to 28,
    // valid in any month. Message 65 of 130 gives 65 * 90 / 130 = 45: month 9 and day 1 + 17, so
    // 18 Oct.
    int month = 8 + day_of_span / 30;
    int day = 1 + day_of_span % 28;
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02d %s %02d  %02d:%02d:%02d", day, months[month % 12], 93,
                  static_cast<int>(rng() % 24), static_cast<int>(rng() % 60),
                  static_cast<int>(rng() % 60));
    return buf;
}

void set_field(char* field, size_t width, const std::string& value)
{
    std::memset(field, 0, width);
    // Stops one byte short of the field, so a value that is too long is cut and still ends in 0.
    std::memcpy(field, value.data(), std::min(value.size(), width - 1));
}

std::string initials(const char* name)
{
    std::string out;
    bool start = true;
    for (const char* p = name; *p; ++p) {
        // Takes each character that starts the name or follows a blank, in its own case: Sysop
        // Demo gives SD.
        if (start && *p != ' ')
            out += *p;
        start = *p == ' ';
    }
    return out;
}

// A paragraph of sentences, wrapped at about 70 columns, each line ended by CR.
std::string paragraph(std::mt19937& rng, int sentence_count)
{
    std::string words;
    for (int i = 0; i < sentence_count; ++i) {
        if (!words.empty())
            words += ' ';
        words += sentences[rng() % (sizeof sentences / sizeof sentences[0])];
    }
    std::string out, line;
    size_t pos = 0;
    while (pos < words.size()) {
        size_t end = words.find(' ', pos);
        if (end == std::string::npos)
            end = words.size();
        std::string word = words.substr(pos, end - pos);
        // The 1 is the blank before the word, so a line holds at most 70 characters without its
        // CR; a longer single word would get a line to itself.
        if (!line.empty() && line.size() + 1 + word.size() > 70) {
            out += line + "\r";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        pos = end + 1;
    }
    if (!line.empty())
        out += line + "\r";
    return out;
}

// The body lines of a text without kludges, tear, origin and SEEN-BY lines.
std::string quoted(const std::string& body, const std::string& prefix, int max_lines)
{
    std::string out;
    int lines = 0;
    size_t pos = 0;
    while (pos < body.size() && lines < max_lines) {
        size_t end = body.find('\r', pos);
        if (end == std::string::npos)
            end = body.size();
        std::string line = body.substr(pos, end - pos);
        pos = end + 1;
        // Keeps only prose lines. Lines with > are left out, so quotes do not nest, and the test
        // for a blank drops the first name under Regards. Skipped lines do not count towards
        // max_lines.
        if (line.empty() || line[0] == '\x01' || line.rfind("---", 0) == 0 ||
            line.rfind(" * Origin:", 0) == 0 || line.rfind("SEEN-BY:", 0) == 0 ||
            line.find('>') != std::string::npos || line.rfind("Hello ", 0) == 0 ||
            line.rfind("In a message of", 0) == 0 || line.rfind("Regards,", 0) == 0 ||
            line.find(' ') == std::string::npos)
            continue;
        out += " " + prefix + "> " + line + "\r";
        ++lines;
    }
    return out;
}

}  // namespace

std::vector<DemoMessage> demo_messages(const DemoArea& area, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<DemoMessage> out;
    // Both run parallel to out: entry n belongs to message n, with an empty msgid in a local area.
    std::vector<std::string> bodies;
    std::vector<std::string> msgids;
    // Leaves 4096 serial numbers to a seed before those of the next seed begin. Seed 1991 starts
    // from 2cda7000, and its first MSGID carries 2cda7001.
    uint32_t serial = 0x2c5e0000u + seed * 0x1000u;

    for (int i = 0; i < area.messages; ++i) {
        DemoMessage m;
        MsgHeader& h = m.header;
        int from = static_cast<int>(rng() % (person_count - 1));
        // -1 stands for All and -2 for the writer of the answered message; 0 and up is an index
        // into people.
        int to = -1;
        int answered = -1;
        std::string subject;

        if (area.kind == DemoArea::net) {
            // Netmail to and from the sysop.
            bool outgoing = i % 4 == 3;
            // Messages 3, 7, 11 and so on go out from the sysop to the person drawn; the rest come
            // from that person.
            to = outgoing ? from : sysop;
            if (outgoing)
                from = sysop;
            subject = net_subjects[rng() % (sizeof net_subjects / sizeof net_subjects[0])];
        } else {
            const char* const* subjects = area.kind == DemoArea::local ? local_subjects : echo_subjects;
            size_t n = area.kind == DemoArea::local ? sizeof local_subjects / sizeof local_subjects[0]
                                                    : sizeof echo_subjects / sizeof echo_subjects[0];
            if (i > 2 && rng() % 3 != 0) {
                // Goes back 1 to 6 messages, but not before the first: at i = 3 the remainder is 0
                // to 2, so message 2, 1 or 0 is answered.
                answered = static_cast<int>(i - 1 - rng() % std::min(i, 6));
                to = -2;
                std::string old = out[static_cast<size_t>(answered)].header.subject.data();
                subject = old.rfind("Re: ", 0) == 0 ? old : "Re: " + old;
            } else {
                subject = subjects[rng() % n];
            }
            // Messages 4, 13, 22 and so on are written by the sysop, replies included.
            if (i % 9 == 4)
                from = sysop;
        }

        std::string to_name;
        if (to >= 0)
            to_name = people[to].name;
        else if (to == -2)
            to_name = out[static_cast<size_t>(answered)].header.from.data();
        else
            to_name = "All";
        if (area.kind != DemoArea::net && i % 11 == 5 && from != sysop)
            to_name = people[sysop].name;

        const Person& f = people[from];
        const Person* t = nullptr;
        for (const Person& p : people)
            if (to_name == p.name)
                t = &p;

        set_field(h.from.data(), h.from.size(), f.name);
        set_field(h.to.data(), h.to.size(), to_name);
        set_field(h.subject.data(), h.subject.size(), subject);
        set_field(h.date.data(), h.date.size(), date_text(rng, i, area.messages));
        header_set_origin(h, f);
        if (t)
            header_set_destination(h, *t);
        h.attr = area.kind == DemoArea::net ? (attr_private | attr_kill) : 0;
        if (from == sysop)
            h.attr |= attr_local | (area.kind == DemoArea::local ? 0 : attr_sent);
        h.attr2 = area.kind == DemoArea::net ? attr2_net : area.kind == DemoArea::echo ? attr2_echo : 0;
        if (from == sysop && area.kind != DemoArea::local)
            h.attr2 |= attr2_scanned;
        // The first third counts as read: in an area of 24 messages, 0 to 7.
        if (i < area.messages / 3)
            h.attr |= attr_read;

        std::string text;
        char kl[128];
        if (area.kind == DemoArea::net && t) {
            // INTL names the receiver first and carries no points, hence FMPT and TOPT below. It
            // is added only when the zones differ, as between a writer in zone 1 and the sysop in
            // zone 2.
            std::snprintf(kl, sizeof kl, "\x01INTL %u:%u/%u %u:%u/%u\r", t->zone, t->net, t->node,
                          f.zone, f.net, f.node);
            if (t->zone != f.zone)
                text += kl;
            if (f.point) {
                // The literal is split because F is a hex digit and would join the escape.
                std::snprintf(kl, sizeof kl, "\x01" "FMPT %u\r", f.point);
                text += kl;
            }
            if (t->point) {
                std::snprintf(kl, sizeof kl, "\x01TOPT %u\r", t->point);
                text += kl;
            }
        }
        std::string msgid;
        if (area.kind != DemoArea::local) {
            char id[64];
            if (f.point)
                std::snprintf(id, sizeof id, "%u:%u/%u.%u %08x", f.zone, f.net, f.node, f.point, ++serial);
            else
                std::snprintf(id, sizeof id, "%u:%u/%u %08x", f.zone, f.net, f.node, ++serial);
            msgid = id;
            text += "\x01MSGID: " + msgid + "\r";
            // Repeats the MSGID of the answered message exactly, which is how a reader can link
            // the two.
            if (answered >= 0 && !msgids[static_cast<size_t>(answered)].empty())
                text += "\x01REPLY: " + msgids[static_cast<size_t>(answered)] + "\r";
            text += from == sysop ? "\x01PID: KPen-OS/2 1.20\r" : "\x01PID: GoldED 2.41\r";
        }

        std::string body;
        std::string first = to_name == "All" ? "All" : to_name.substr(0, to_name.find(' '));
        body += "Hello " + first + "!\r\r";
        if (answered >= 0) {
            // Points into out, so it must not be used after the push_back below, which may move
            // the entries.
            const char* who = out[static_cast<size_t>(answered)].header.from.data();
            body += "In a message of <" + std::string(out[static_cast<size_t>(answered)].header.date.data()) +
                    ">, " + who + " wrote:\r\r";
            // Quotes 2 to 5 lines from the stored body, not from the message text, which has
            // kludges and tear lines as well.
            body += quoted(bodies[static_cast<size_t>(answered)], initials(who), 2 + static_cast<int>(rng() % 4));
            body += "\r";
        }
        int paragraphs = 1 + static_cast<int>(rng() % 3);
        for (int p = 0; p < paragraphs; ++p) {
            body += paragraph(rng, 2 + static_cast<int>(rng() % 4));
            body += "\r";
        }
        body += "Regards,\r" + std::string(f.name).substr(0, std::string(f.name).find(' ')) + "\r";
        bodies.push_back(body);
        msgids.push_back(msgid);
        text += body;

        if (area.kind == DemoArea::echo) {
            text += from == sysop ? "\r--- KPen-OS/2 1.20\r" : "\r--- GoldED 2.41\r";
            // The string made for the point lives until snprintf returns, so its c_str() is valid
            // here.
            std::snprintf(kl, sizeof kl, " * Origin: %s (%u:%u/%u%s)\r",
                          from == sysop ? "The Penmark Demo Board, somewhere on the net" : "Another point of view",
                          f.zone, f.net, f.node, f.point ? (("." + std::to_string(f.point)).c_str()) : "");
            text += kl;
            // A number alone belongs to the net named before it: 102 here is 250/102.
            std::snprintf(kl, sizeof kl, "SEEN-BY: 250/101 102 103 280/1017 5555 2426/1100\rSEEN-BY: 396/45\r");
            text += kl;
            std::snprintf(kl, sizeof kl, "\x01PATH: %u/%u 250/101\r", f.net, f.node);
            text += kl;
        }
        m.text = text;
        out.push_back(std::move(m));
    }
    return out;
}
