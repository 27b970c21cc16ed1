/*
 * Turns a message's stored date into the value of a Date header, and a TZUTC value into minutes
 * east of UTC. The date text is split into words and checked; if it does not parse, the header's
 * numeric day is used at midnight. The clock time is not shifted to another zone: the zone is only
 * written after it. article_facts calls parse_tzutc first to get the minutes it hands to
 * article_date.
 */
#include "nntp/article.h"

#include "platform/local_time.h"
#include "platform/utc_time.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <vector>
#include <cstdlib>

namespace {

constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// month counts from 1 and year is the full year; article_date converts both to what std::tm wants.
struct Moment {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The words of a date text: "05 Mar 24  14:03:00" or "Tue  5 Mar 24 14:03".
bool parse_date_text(std::string_view text, Moment& m)
{
    std::vector<std::string_view> words;
    for (size_t i = 0; i < text.size();) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    size_t w = 0;
    if (!words.empty() && !std::isdigit(static_cast<unsigned char>(words[0][0])))
        ++w;  // the weekday of the SEAdog form
    // Day, month, year and time must follow; further words are ignored.
    if (words.size() < w + 4)
        return false;
    // At most four digits, so out cannot pass 9999 or overflow.
    auto number = [](std::string_view s, int& out) {
        if (s.empty() || s.size() > 4)
            return false;
        out = 0;
        for (char c : s) {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
            out = out * 10 + (c - '0');
        }
        return true;
    };
    if (!number(words[w], m.day))
        return false;
    m.month = 0;
    // The length is tested first because the word is a view with no NUL of its own; it also
    // refuses March.
    for (int i = 0; i < 12; ++i)
        if (words[w + 1].size() == 3 && strncasecmp(words[w + 1].data(), months[i], 3) == 0)
            m.month = i + 1;
    if (!number(words[w + 2], m.year) || m.month == 0 || m.day < 1 || m.day > 31)
        return false;
    // Two digits pivot at 80: 79 gives 2079, 80 gives 1980.
    if (words[w + 2].size() <= 2)
        m.year += m.year < 80 ? 2000 : 1900;
    // The time: hh:mm or hh:mm:ss.
    const std::string_view t = words[w + 3];
    int parts[3] = {0, 0, 0};
    size_t part = 0, i = 0;
    // With <=, a trailing colon yields an empty part, which number refuses. 14:03 leaves part at 2
    // and the seconds at 0.
    for (; part < 3 && i <= t.size(); ++part) {
        const size_t colon = std::min(t.find(':', i), t.size());
        if (!number(t.substr(i, colon - i), parts[part]))
            return false;
        i = colon + 1;
    }
    if (part < 2 || parts[0] > 23 || parts[1] > 59 || parts[2] > 60)
        return false;
    m.hour = parts[0];
    m.minute = parts[1];
    m.second = parts[2];
    return true;
}

}  // namespace

bool parse_tzutc(std::string_view value, int& minutes)
{
    bool west = false;
    if (!value.empty() && (value[0] == '-' || value[0] == '+')) {
        west = value[0] == '-';
        value.remove_prefix(1);
    }
    // Each return of false leaves minutes untouched.
    if (value.size() != 4)
        return false;
    for (char c : value)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    const int hours = (value[0] - '0') * 10 + (value[1] - '0');
    const int mins = (value[2] - '0') * 10 + (value[3] - '0');
    if (hours > 14 || mins > 59)
        return false;
    // The sign covers hours and minutes together: -0330 gives -210.
    minutes = (hours * 60 + mins) * (west ? -1 : 1);
    return true;
}

std::string article_date(const MsgHeader& header, DateZone zone, int tz_minutes)
{
    Moment m;
    if (!parse_date_text(std::string_view(header.date.data(), strnlen(header.date.data(), header.date.size())), m)) {
        // A failed parse may have filled some fields, so they are cleared first.
        m = Moment();
        m.year = 1989 + header.written_year;
        m.month = header.written_month >= 1 && header.written_month <= 12 ? header.written_month : 1;
        m.day = header.written_day >= 1 && header.written_day <= 31 ? header.written_day : 1;
    }
    std::tm tm{};
    tm.tm_year = m.year - 1900;
    tm.tm_mon = m.month - 1;
    tm.tm_mday = m.day;
    tm.tm_hour = m.hour;
    tm.tm_min = m.minute;
    tm.tm_sec = m.second;
    // Normalised through the calendar: 31 Feb becomes 3 Mar, and the weekday is right.
    const std::tm norm = utc_time(utc_seconds(tm));
    if (zone == DateZone::local) {
        // The offset is looked up for the message's own date and replaces the tz_minutes passed
        // in.
        tz_minutes = local_utc_offset_minutes(local_seconds(tm));
        zone = DateZone::given;
    }
    char zone_text[8] = "-0000";
    // The sign is printed apart because -30 / 60 is 0 and would lose it; -330 gives -0530.
    if (zone == DateZone::given)
        std::snprintf(zone_text, sizeof zone_text, "%c%02d%02d", tz_minutes < 0 ? '-' : '+',
                      std::abs(tz_minutes) / 60 % 100, std::abs(tz_minutes) % 60);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %s", weekdays[norm.tm_wday % 7], norm.tm_mday,
                  months[norm.tm_mon % 12], norm.tm_year + 1900, norm.tm_hour, norm.tm_min, norm.tm_sec, zone_text);
    return text;
}
