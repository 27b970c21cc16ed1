#pragma once
// Process-wide state that ties the threads of penmark together. The records are never
// destroyed: threads still running when the process ends (the clock waiting on
// screen_sem, a worker stopped by "Exit now") must not find them torn down.
#include "core/config.h"
#include "platform/ram_semaphore.h"
#include "ui/screen_sem.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// Background workers now running; changed only inside the critical section.
extern std::atomic<uint16_t> bg_thread_count;
// Set by main before it waits; cleared by the user-interface thread at the end.
extern RamSemaphore& exit_sem;
// Set by the import thread while it runs.
extern std::atomic<uint16_t> importer_busy;
// Clears importer_busy and wakes every thread waiting for the import's end.
void importer_release();
// Returns once importer_busy is clear: blocked, without polling.
void importer_wait();
// When non-zero the last-read pointers are not written at exit; starts at 1.
extern std::atomic<uint8_t> no_lmr_save;
// Full name of the help file found at start, or empty.
extern std::string& help_path;

// The area selected (1-based), the message in it (0 = none) and its number of messages.
extern uint16_t current_area;
extern uint16_t current_msg;
extern uint16_t msg_count;
// The message base directory that prefixes every base file name ("" = current directory).
extern std::string& msg_path;

// The current node address and domain, and the user name in force.
extern NodeAddress& current_address;
extern std::string& current_domain;
extern std::string& current_user_name;
extern std::string& default_origin_text;

// Last-read pointers: entry n - 1 holds the pointer of area n, for n up to total_areas.
extern std::vector<uint16_t>& last_read;

// Set when SIGTERM, SIGHUP or SIGINT asked the program to end.
extern std::atomic<bool> exit_requested;

// The base file names of the area counted last by area_files.
extern std::string& kdata_name;
extern std::string& ktext_name;

// Line pointers of the message display and editor (config.lines + 1 entries).
extern std::vector<const char*>& line_table;

// The version text and the default tear line.
inline constexpr const char* version_text = "Version KPen-Linux 1.20";
inline constexpr const char* default_tear_line = "--- KPen-Linux 1.20";
