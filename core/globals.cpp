#include "core/globals.h"

#include "core/area_record.h"

Config config;

std::atomic<uint16_t> bg_thread_count{0};
RamSemaphore exit_sem;
std::atomic<uint16_t> importer_busy{0};
std::atomic<uint8_t> no_lmr_save{1};
std::string help_path;

uint16_t current_area = 1;
uint16_t current_msg = 0;
uint16_t msg_count = 0;
std::string msg_path;

NodeAddress current_address;
std::string current_domain;
std::string current_user_name;
std::string default_origin_text;

std::vector<uint16_t> last_read;
std::vector<const char*> line_table;

std::vector<AreaRecord> area_table;
uint16_t max_area_number = 0;
AreaRecord* current_area_rec = nullptr;
