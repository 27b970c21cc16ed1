/*
 * Defines the shared state with its starting values. Objects with destructors are created on the
 * heap and reached through references, so none is torn down at exit while a thread may still use
 * it; the plain numbers, pointers and atomics need no such care.
 */
#include "core/globals.h"

#include "core/area_record.h"

namespace {

// A record that lives until the process is gone: no destructor runs at exit.
template <typename T>
T& lasting()
{
    // Deliberately never deleted; a static object here would have its destructor run at exit.
    return *new T();
}

}  // namespace

Config& config = lasting<Config>();

std::atomic<uint16_t> bg_thread_count{0};
RamSemaphore& exit_sem = lasting<RamSemaphore>();
std::atomic<uint16_t> importer_busy{0};
// Starts non-zero, so an exit before anything clears it leaves the stored pointers alone.
std::atomic<uint8_t> no_lmr_save{1};
std::string& help_path = lasting<std::string>();

uint16_t current_area = 1;
uint16_t current_msg = 0;
uint16_t msg_count = 0;
std::string& msg_path = lasting<std::string>();

NodeAddress& current_address = lasting<NodeAddress>();
std::string& current_domain = lasting<std::string>();
std::string& current_user_name = lasting<std::string>();
std::string& default_origin_text = lasting<std::string>();

std::atomic<bool> exit_requested{false};

std::string& kdata_name = lasting<std::string>();
std::string& ktext_name = lasting<std::string>();

std::vector<uint16_t>& last_read = lasting<std::vector<uint16_t>>();
std::vector<const char*>& line_table = lasting<std::vector<const char*>>();

std::vector<AreaRecord>& area_table = lasting<std::vector<AreaRecord>>();
uint16_t max_area_number = 0;
AreaRecord& area_placeholder = lasting<AreaRecord>();
// Null until an area has been made current, so early code must not follow it.
AreaRecord* current_area_rec = nullptr;
