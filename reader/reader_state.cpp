/*
 * Defines the variables the reader's parts share, with their values at program start. The strings,
 * lists and tree view are references to heap objects, so code running during exit can still use
 * them. They are bound at start-up: initializers of globals in other files must not rely on them.
 */
#include "reader/reader_state.h"

namespace {

// A record that lives until the process is gone: no destructor runs at exit.
template <typename T>
T& lasting()
{
    return *new T();
}

}  // namespace

int read_direction = 1;
int reader_typed_key = 0;
uint16_t thread_start = 0;
std::string& thread_with = lasting<std::string>();
std::vector<std::string>& excluded_ids = lasting<std::vector<std::string>>();

std::string& last_msgid = lasting<std::string>();
std::string& last_reply = lasting<std::string>();
std::string& urgent_text = lasting<std::string>();
std::string& assoc_file = lasting<std::string>();
std::string& last_subtopic = lasting<std::string>();
std::string& orig_domain = lasting<std::string>();

std::string& crypt_key = lasting<std::string>();
bool was_encrypted = false;

ReplyTreeView& reply_tree_view = lasting<ReplyTreeView>();

bool show_kludges = false;
bool slow_output = false;
const CharsetId* header_charset = nullptr;
bool no_wrap_at_save = false;
