#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The pmnntp program: reads the board's configuration and area file as penmark does and
// serves the message base to newsreaders over NNTP until it is told to end (SIGTERM,
// SIGINT or SIGHUP). Exit status 0 then; 1 when the configuration names no user or no
// area file is found, 2 for a bad command line or an address it cannot listen on, 3 when
// the configuration file cannot be read.
int pmnntp_main(int argc, char** argv);

// Reads "HOST:PORT" or "[HOST]:PORT" (an IPv6 address in brackets); false when malformed.
bool parse_listen_address(std::string_view text, std::string& host, uint16_t& port);
