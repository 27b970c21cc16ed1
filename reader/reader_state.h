#pragma once
// The state of the message reader that the reader, the display, the searches and the
// twit list share. Texts taken from a message are kept within the lengths of the fixed
// buffers the board's own programs use; setters cut them to these lengths.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr size_t kludge_value_max = 80;   // last_msgid, last_reply, assoc_file, last_subtopic
inline constexpr size_t urgent_text_max = 79;
inline constexpr size_t orig_domain_max = 38;
inline constexpr size_t thread_with_max = 80;
inline constexpr size_t crypt_key_max = 78;

// +1 moving forward, -1 moving backward; skips continue in this direction.
extern int read_direction;
// The key typed last in the reader's command loop (0 when reading starts): when it has
// left the message, its repeats still waiting once the next page is drawn are dropped,
// so that a held key (the auto-repeat of PgDn) stops where it was let go.
extern int reader_typed_key;
// The message where a thread walk started (0 = no walk under way), and the MSGID or REPLY
// value the walk follows.
extern uint16_t thread_start;
extern std::string& thread_with;
// MSGID and REPLY values of the threads the user excluded, in insertion order; a message
// carrying one of them is passed over. Emptied each time reader_run starts.
extern std::vector<std::string>& excluded_ids;

// Values taken from the text of the message on screen. last_msgid and last_reply keep the
// values of the message where a thread walk started until the walk ends.
extern std::string& last_msgid;
extern std::string& last_reply;
extern std::string& urgent_text;
extern std::string& assoc_file;
extern std::string& last_subtopic;
extern std::string& orig_domain;

// The last ENCRYPTX key typed, offered again at the next prompt; whether the message on
// screen was deciphered with it (the formatter then deciphers its own copy of the text).
extern std::string& crypt_key;
extern bool was_encrypted;

// Kludge lines and SEEN-BY lines are shown (Ctrl-T); lives for the program run.
extern bool show_kludges;
// The caret code S asks for the current line to be written slowly.
extern bool slow_output;
// The composer leaves the text of a new message unwrapped (Ctrl-W toggles it).
extern bool no_wrap_at_save;
// The character set of the message on screen when it is not the code page's (its CHRS or
// CODEPAGE kludge, or UTF-8 found in its text); null otherwise. Set when the message is
// prepared; draw_header_names shows From, To and Subject in it.
struct CharsetId;
extern const CharsetId* header_charset;

// The message list's reply tree while Tab has it on: the area it was built for and that
// area's size then, the order the reader's next and previous keys follow, each message's
// place in that order (by number), and the branches the user closed.
struct ReplyTreeView {
    bool on = false;
    uint16_t area = 0;
    uint32_t count = 0;
    std::vector<uint16_t> order;
    std::vector<uint32_t> position;
    std::vector<bool> closed;
};
extern ReplyTreeView& reply_tree_view;

// The state of one reader_run call.
struct ReaderRun {
    bool personal_only = false;   // only messages to the user; no area changes, no last-read updates
    bool stop_at_end = false;     // moving past the last message ends reading
    uint16_t highest_seen = 0;    // highest message shown in this area since it was entered
    std::array<uint16_t, 10> saved_pos{};  // slots 0..9, 0 = empty
    uint16_t skip_start = 0;      // first message of a run of skipped ones (0 = none)
};
