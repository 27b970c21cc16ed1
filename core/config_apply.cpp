#include "core/config_load.h"

#include "core/charset_ids.h"
#include "core/config.h"
#include "core/console_printf.h"
#include "core/globals.h"
#include "core/text_clean.h"
#include "ui/ui_state.h"
#include "platform/process_set_priority.h"

#include <algorithm>
#include <exception>
#include <iterator>

namespace {

// The limit counts bytes, and a shorter value is left alone, since resize would otherwise pad it
// with zero bytes.
void cut(std::string& value, size_t n)
{
    if (value.size() > n)
        value.resize(n);
}

// Keeps only the low eight bits of the number, so "300" is stored as 44.
uint8_t low8(const std::string& value)
{
    return static_cast<uint8_t>(text_atoi(value));
}

// Keeps only the low sixteen bits, so "65537" is stored as 1; range checks in the handlers see the
// number after this.
uint16_t low16(const std::string& value)
{
    return static_cast<uint16_t>(text_atoi(value));
}

// Shortens value itself before handing it on, so the caller's string is changed too.
void set_text(std::optional<std::string>& field, std::string& value, size_t n)
{
    cut(value, n);
    replace_text(field, value);
}

// Printer texts: "~" stands for ESC and a backquote for LF, so escape sequences and line
// feeds fit on one configuration line.
void set_printer_text(std::string& field, std::string& value, size_t n)
{
    // The cut comes first, but each replacement is one character for one, so the limit holds for
    // the stored text as well.
    cut(value, n);
    for (char& c : value) {
        if (c == '~')
            c = '\x1b';
        else if (c == '`')
            c = '\n';
    }
    field = value;
}

// The list limit of ADDRESS, ALIAS and PATH: (screen rows - 2) entries.
bool list_full(size_t size)
{
    // With 25 rows the list is full at 23 entries; handlers ask before they append, and further
    // lines are dropped without a message.
    return size >= static_cast<size_t>(config_screen_rows() - 2);
}

template <typename T>
void append(std::vector<T>& list, T entry, const char* oom_message)
{
    // A failed push_back leaves the list as it was, so running out of memory costs this one entry
    // and reading goes on.
    try {
        list.push_back(std::move(entry));
    } catch (const std::exception&) {
        console_printf("%s", oom_message);
    }
}

// "zone:net/node.point@domain": each part runs to its separator; the point may be left
// out before the "@".
NodeAddress address_of(std::string value)
{
    // Parts not reached stay 0 or empty: "1:2/3.4@net" fills all five, while "1:2" stops after the
    // net because no "/" follows.
    NodeAddress address;
    std::string_view rest = value;
    // Takes the text up to the first of the separators, moves rest past it and reports which one
    // was found. Without a separator it takes everything left and reports '\0', which ends the
    // parse in the checks below.
    auto take = [&rest](const char* separators) {
        const size_t end = rest.find_first_of(separators);
        const std::string_view part = rest.substr(0, end);
        const char separator = end == std::string_view::npos ? '\0' : rest[end];
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        return std::pair(static_cast<uint16_t>(text_atoi(part)), separator);
    };
    const auto [zone, after_zone] = take(":");
    address.zone = zone;
    if (after_zone != ':')
        return address;
    const auto [net, after_net] = take("/");
    address.net = net;
    if (after_net != '/')
        return address;
    const auto [node, after_node] = take(".@");
    address.node = node;
    char separator = after_node;
    if (separator == '.') {
        const auto [point, after_point] = take("@");
        address.point = point;
        separator = after_point;
    }
    if (separator == '@') {
        // rest only views value, which ends with this function, so the domain needs a copy of its
        // own.
        address.domain = std::string(rest);
        cut(address.domain, 36);
    }
    return address;
}

bool contains_any_case(const std::vector<std::string>& list, const std::string& value)
{
    return std::any_of(list.begin(), list.end(), [&](const std::string& e) { return text_equal_any_case(e, value); });
}

using Handler = void (*)(std::string& value);

// The handler is a plain function pointer, so a lambda in the table cannot capture anything; it
// reaches the settings through the global config.
struct Keyword {
    const char* name;
    Handler handler;
};

// Colour keywords, in the order of the Config fields they set.
uint8_t Config::*const colour_fields[] = {
    &Config::text_fore,  &Config::text_back,  &Config::stat_fore,   &Config::stat_back,
    &Config::head_fore,  &Config::head_back,  &Config::orig_fore,   &Config::orig_back,
    &Config::tear_fore,  &Config::tear_back,  &Config::quote_fore,  &Config::quote_back,
    &Config::kludge_fore, &Config::kludge_back,
};

// The index is a template argument because a Handler has no room for extra data. It must agree
// with the order of colour_fields: moving a field there without renumbering the keywords would set
// the wrong colour.
template <int index>
void set_colour(std::string& v)
{
    config.*colour_fields[index] = low8(v);
}

const Keyword keywords[] = {
    {"SPAWNVIEW", [](std::string& v) { set_text(config.spawn_view, v, 79); }},
    {"FLSEARCH", [](std::string& v) { set_text(config.fl_search, v, 79); }},
    {"ADDRESS",
     [](std::string& v) {
         cut(v, 27);
         if (!list_full(config.addresses.size()))
             append(config.addresses, address_of(v), "\r\nOOM for addresses\r\n");
     }},
    {"UPLINK",
     [](std::string& v) {
         // "zone:net/node.point@domain password": the address, then its packet password.
         const size_t blank = v.find_first_of(" \t");
         Uplink uplink;
         uplink.address = address_of(v.substr(0, blank));
         if (blank != std::string::npos) {
             std::string password = v.substr(blank);
             strip_leading_blanks(password);
             strip_trailing_blanks(password);
             cut(password, 8);
             uplink.password = password;
         }
         append(config.uplinks, uplink, "\r\nOOM for uplinks\r\n");
     }},
    {"FKEY",
     [](std::string& v) {
         const int64_t n = text_atoi(v);
         const size_t blank = v.find(' ');
         std::string text = blank == std::string::npos ? std::string() : v.substr(blank + 1);
         strip_leading_blanks(text);
         if (n >= 1 && n <= 10 && !text.empty())
             replace_text(config.fkeys[static_cast<size_t>(n - 1)], text);
     }},
    {"PRIORITY",
     [](std::string& v) {
         const PriorityRequest request = config_priority_args(v);
         process_set_priority(request.priority_class, request.delta);
     }},
    {"SCREENSIZE",
     [](std::string& v) {
         const ScreenSizeRequest request = config_screen_size_args(v);
         ui_set_screen_size(static_cast<uint16_t>(request.columns), static_cast<uint16_t>(request.rows));
     }},
    {"ASYNCHPMED", [](std::string&) { config.asynch_pm_editor = true; }},
    {"SEADATES", [](std::string&) { config.sea_dates = true; }},
    {"NOHILITE", [](std::string&) { config.no_hilite = true; }},
    {"NOUTF8GUESS", [](std::string&) { config.utf8_guess = false; }},
    {"CHARSET",
     [](std::string& v) {
         const size_t blank = v.find_first_of(" \t");
         const std::string id = v.substr(0, blank);
         if (const CharsetId* set = charset_find(id))
             config.charset = set;
         else if (id.empty() || text_equal_any_case(id, "NONE"))
             config.charset = nullptr;
         else
             console_printf("\r\nCHARSET %s is not a character set Penmark knows: ignored", id.c_str());
     }},
    {"TEMPLATE", [](std::string& v) { set_text(config.template_program, v, 79); }},
    {"NOEDITORAFTERTEMPLATE", [](std::string&) { config.no_editor_after_template = true; }},
    {"USEDEFAULT", [](std::string&) { config.use_default_origin = true; }},
    {"MAKEINFO", [](std::string&) { config.make_info = true; }},
    {"NO*PT", [](std::string&) { config.no_pt = true; }},
    {"NOINTL", [](std::string&) { config.no_intl = true; }},
    {"NOCHECK", [](std::string&) { config.check_nodelist = false; }},
    {"COMPRESS", [](std::string& v) { config.compress_threshold = std::max<uint16_t>(low16(v), 1024); }},
    {"NOTRACK", [](std::string&) { config.no_track = true; }},
    {"NETBOARD",
     [](std::string& v) {
         const uint16_t area = low16(v);
         config.net_board = area > 4095 ? 0 : area;
     }},
    {"ALTBOARD",
     [](std::string& v) {
         const uint16_t area = low16(v);
         config.alt_board = area > 4095 ? 0 : area;
     }},
    {"TOTALAREAS",
     [](std::string& v) {
         const uint16_t total = low16(v);
         if (total == 0) {
             config.total_areas = 512;
             config.areas_bb2 = true;
         } else {
             config.total_areas = total;
             config.areas_bb2 = false;
             console_printf("\r\nTracking LMRs for %u areas", static_cast<unsigned>(total));
         }
     }},
    {"USERNUMBER", [](std::string& v) { config.user_number = low16(v); }},
    {"START",
     [](std::string& v) {
         const uint16_t area = low16(v);
         current_area = area >= 1 && area <= 4095 ? area : 0;
     }},
    {"WRAP", [](std::string& v) { set_text(config.wrap, v, 98); }},
    {"WRAPLEN", [](std::string& v) { config.wrap_len = low8(v); }},
    {"LINES", [](std::string& v) { config.lines = std::max<uint16_t>(low16(v), 257); }},
    {"BEFOREQUOTE", [](std::string& v) { set_text(config.before_quote, v, 79); }},
    {"AFTERBEFORE", [](std::string& v) { set_text(config.after_before, v, 79); }},
    {"AFTERQUOTE", [](std::string& v) { set_text(config.after_quote, v, 79); }},
    {"NONODELIST", [](std::string&) { config.load_nodelist = false; }},
    {"EDITOR", [](std::string& v) { set_text(config.editor, v, 98); }},
    {"ANSIEDITOR", [](std::string& v) { set_text(config.ansi_editor, v, 98); }},
    {"NODELIST", [](std::string& v) { set_text(config.nodelist_dir, v, 78); }},
    {"PAGELENGTH", [](std::string& v) { config.page_length = low8(v); }},
    {"TOPMARGIN", [](std::string& v) { config.top_margin = low8(v); }},
    {"BOTTOMMARGIN", [](std::string& v) { config.bottom_margin = low8(v); }},
    {"LEFTMARGIN", [](std::string& v) { config.left_margin = low8(v); }},
    {"TEXTWIDTH", [](std::string& v) { config.text_width = low8(v); }},
    {"BEFOREHEADER", [](std::string& v) { set_printer_text(config.before_header, v, 11); }},
    {"AFTERTEXT", [](std::string& v) { set_printer_text(config.after_text, v, 47); }},
    {"AFTERHEADER", [](std::string& v) { set_printer_text(config.after_header, v, 11); }},
    {"AFTERPRINTING", [](std::string& v) { set_printer_text(config.after_printing, v, 11); }},
    {"ALIAS",
     [](std::string& v) {
         cut(v, 35);
         if (!contains_any_case(config.aliases, v) && !list_full(config.aliases.size()))
             append(config.aliases, v, "\r\nOOM for aliases\r\n");
     }},
    {"ATTRIBUTES", [](std::string& v) { config.default_attributes = low16(v); }},
    {"EXPORTNAME",
     [](std::string& v) {
         cut(v, 65);
         config.export_name = v;
     }},
    {"PATH",
     [](std::string& v) {
         cut(v, 78);
         if (!v.empty() && !contains_any_case(config.paths, v) && !list_full(config.paths.size()))
             append(config.paths, v, "\r\nOOM for paths\r\n");
     }},
    {"TEXTCOLOR", set_colour<0>},
    {"TEXTBACK", set_colour<1>},
    {"STATCOLOR", set_colour<2>},
    {"STATBACK", set_colour<3>},
    {"HEADCOLOR", set_colour<4>},
    {"HEADBACK", set_colour<5>},
    {"ORIGFORE", set_colour<6>},
    {"ORIGBACK", set_colour<7>},
    {"TEARFORE", set_colour<8>},
    {"TEARBACK", set_colour<9>},
    {"QUOTEFORE", set_colour<10>},
    {"QUOTEBACK", set_colour<11>},
    {"KLUDGEFORE", set_colour<12>},
    {"KLUDGEBACK", set_colour<13>},
    {"BELL", [](std::string&) { config.quiet = false; }},
    {"SELECTIVE", [](std::string&) { config.selective_scan = true; }},
    {"UNLISTED", [](std::string&) { config.listed_only_scan = false; }},
    {"ORIGIN",
     [](std::string& v) {
         cut(v, 58);
         config.default_origin = v;
     }},
    {"OUTBOUND",
     [](std::string& v) {
         // Given with its trailing backslash, which is dropped; a name written without
         // one keeps its last letter.
         cut(v, 80);
         if (!v.empty() && (v.back() == '\\' || v.back() == '/'))
             v.pop_back();
         config.outbound_dir = v;
     }},
    {"INBOUND",
     [](std::string& v) {
         cut(v, 80);
         config.inbound_dir = v;
     }},
    {"MSGAREAS", [](std::string& v) { config.msgareas_file = v; }},
    {"DOMAIL", [](std::string& v) { config.do_mail = low8(v); }},
    {"SKIPDELETED", [](std::string& v) { config.skip_deleted = low8(v); }},
    {"USEROOTNAME",
     [](std::string& v) {
         cut(v, 73);
         // The export file becomes the root name and ".nnn", which must fit EXPORTNAME's 65.
         if (v.size() + 4 > 65) {
             console_printf("\r\nUSEROOTNAME is longer than 61 characters and is not used\r\n");
             return;
         }
         set_text(config.use_root_name, v, 73);
     }},
    {"MONOCHROME", [](std::string&) { config.monochrome = true; }},
    {"MAINTAINER",
     [](std::string& v) {
         cut(v, 35);
         if (!config.maintainers_configured)
             config.maintainers.clear();
         config.maintainers_configured = true;
         if (!v.empty() && !contains_any_case(config.maintainers, v))
             append(config.maintainers, v, "\r\nOOM for maintainers\r\n");
     }},
    {"TEAR",
     [](std::string& v) {
         cut(v, 31);
         config.tear_line = v;
     }},
};

}  // namespace

bool config_apply(std::string_view keyword, std::string value)
{
    // Tested before the table, so ENDAPP needs no entry there and its value is never looked at.
    if (text_equal_any_case(keyword, "ENDAPP"))
        return false;
    // Every handler gets a value without leading blanks or line end and of at most 98 characters;
    // MSGAREAS relies on this, as it makes no cut of its own.
    clean_value(value, 98);
    for (const Keyword& entry : keywords)
        if (text_equal_any_case(keyword, entry.name)) {
            // value is this function's own copy, so handlers may shorten or rewrite it without
            // touching the caller's string.
            entry.handler(value);
            break;
        }
    // An unknown keyword also ends here: it is passed over without a message and reading
    // continues.
    return true;
}
