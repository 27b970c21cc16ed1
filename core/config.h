#pragma once
// The settings of the configuration file, one instance filled at start by config_load.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CharsetId;

// One configured network address; domain at most 36 characters.
struct NodeAddress {
    uint16_t zone = 0;
    uint16_t net = 0;
    uint16_t node = 0;
    uint16_t point = 0;
    std::string domain;
};

// A system the board exchanges mail with through its mailer alone (UPLINK): it gets the
// board's echomail and the netmail for nodes without a packet of their own.
struct Uplink {
    NodeAddress address;
    std::string password;  // the packet password, at most 8 characters; empty for none
};

// Text settings whose default is "none" are std::nullopt until set.
struct Config {
    std::optional<std::string> spawn_view;               // SPAWNVIEW, <= 79
    std::optional<std::string> fl_search;                // FLSEARCH, <= 79
    std::vector<NodeAddress> addresses;                  // ADDRESS
    std::vector<Uplink> uplinks;                         // UPLINK, the first is the default
    std::array<std::optional<std::string>, 10> fkeys;    // FKEY 1..10 at index 0..9
    bool asynch_pm_editor = false;                       // ASYNCHPMED
    bool sea_dates = false;                              // SEADATES
    bool no_hilite = false;                              // NOHILITE
    std::optional<std::string> template_program;         // TEMPLATE, <= 79 ("template" is a keyword of C++)
    bool no_editor_after_template = false;               // NOEDITORAFTERTEMPLATE
    bool use_default_origin = false;                     // USEDEFAULT
    bool make_info = false;                              // MAKEINFO
    bool no_pt = false;                                  // NO*PT
    bool no_intl = false;                                // NOINTL
    bool check_nodelist = true;                          // NOCHECK clears it
    uint16_t compress_threshold = 2048;                  // COMPRESS, at least 1024
    bool no_track = false;                               // NOTRACK
    uint16_t net_board = 0;                              // NETBOARD
    uint16_t alt_board = 0;                              // ALTBOARD
    uint16_t total_areas = 512;                          // TOTALAREAS
    bool areas_bb2 = true;                               // TOTALAREAS 0 or absent
    uint16_t user_number = 0;                            // USERNUMBER
    std::optional<std::string> wrap;                     // WRAP, <= 98
    uint8_t wrap_len = 71;                               // WRAPLEN
    uint16_t lines = 10240;                              // LINES, at least 257
    std::optional<std::string> before_quote;             // BEFOREQUOTE, <= 79
    std::optional<std::string> after_before;             // AFTERBEFORE, <= 79
    std::optional<std::string> after_quote;              // AFTERQUOTE, <= 79
    bool load_nodelist = true;                           // NONODELIST clears it
    std::optional<std::string> editor;                   // EDITOR, <= 98
    std::optional<std::string> ansi_editor;              // ANSIEDITOR, <= 98
    std::optional<std::string> nodelist_dir;             // NODELIST, <= 78
    uint8_t page_length = 66;                            // PAGELENGTH
    uint8_t top_margin = 6;                              // TOPMARGIN
    uint8_t bottom_margin = 6;                           // BOTTOMMARGIN
    uint8_t left_margin = 6;                             // LEFTMARGIN
    uint8_t text_width = 68;                             // TEXTWIDTH
    std::string before_header;                           // BEFOREHEADER, printer text <= 11
    std::string after_header;                            // AFTERHEADER, printer text <= 11
    std::string after_text;                              // AFTERTEXT, printer text <= 47
    std::string after_printing = "\f";                   // AFTERPRINTING, printer text <= 11
    std::vector<std::string> aliases;                    // ALIAS, <= 35 each
    uint16_t default_attributes = 385;                   // ATTRIBUTES (Private, Kill, Local)
    std::string export_name = "TEMP";                    // EXPORTNAME, <= 65
    std::vector<std::string> paths;                      // PATH, <= 78 each
    uint8_t text_fore = 11, text_back = 0;               // TEXTCOLOR, TEXTBACK
    uint8_t stat_fore = 0, stat_back = 3;                // STATCOLOR, STATBACK
    uint8_t head_fore = 3, head_back = 0;                // HEADCOLOR, HEADBACK
    uint8_t orig_fore = 6, orig_back = 0;                // ORIGFORE, ORIGBACK
    uint8_t tear_fore = 1, tear_back = 0;                // TEARFORE, TEARBACK
    uint8_t quote_fore = 9, quote_back = 0;              // QUOTEFORE, QUOTEBACK
    uint8_t kludge_fore = 2, kludge_back = 0;            // KLUDGEFORE, KLUDGEBACK
    bool quiet = true;                                   // BELL clears it
    bool selective_scan = false;                         // SELECTIVE
    bool listed_only_scan = true;                        // UNLISTED clears it
    std::string default_origin;                          // ORIGIN, <= 58
    std::string outbound_dir;                            // OUTBOUND, <= 80, last character removed
    std::string inbound_dir;                             // INBOUND, <= 80
    std::string msgareas_file = "MSGAREAS.KRN";          // MSGAREAS, <= 98
    uint8_t do_mail = 0;                                 // DOMAIL
    uint8_t skip_deleted = 0;                            // SKIPDELETED
    std::optional<std::string> use_root_name;            // USEROOTNAME, <= 73
    bool monochrome = false;                             // MONOCHROME
    std::string tear_line = "--- KPen-Linux 1.20";      // TEAR, <= 31
    // MAINTAINER, <= 35 each: the names that may change the board's own bookkeeping bits
    // of a header (Packed to the last Reserved). The first MAINTAINER line replaces the
    // built-in list; later ones add to it.
    std::vector<std::string> maintainers = {"Korrin Maintainer", "Penmark Maintainer"};
    bool maintainers_configured = false;
    bool utf8_guess = true;                              // NOUTF8GUESS clears it
    const CharsetId* charset = nullptr;                  // CHARSET: the set of new messages
};

extern Config& config;
