#pragma once
// A small board for the news server's tests: a netmail area, an echo area that holds a
// plain message and its reply, a deleted, a packed, an enciphered, a CP866 and a UTF-8
// message and one linked by the base's reply field, a local, a Private, a read-only and an
// empty area; and a session of the server on one end of a socket pair.
#include "base/msg_header.h"
#include "nntp/nntp_options.h"
#include "nntp/session.h"
#include "platform/socket.h"
#include "support/nntp_client.h"
#include "support/temp_dir.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

// Areas of the board.
enum : uint16_t { net_area = 1, echo_area = 2, local_area = 3, private_area = 4, empty_area = 5, readonly_area = 6 };

struct TestMessage {
    std::string from = "Joe Sender";
    std::string to = "All";
    std::string subject = "Hello";
    std::string date = "05 Mar 24  14:03:00";
    uint16_t orig_zone = 2, orig_net = 250, orig_node = 10, orig_point = 0;
    uint16_t attr = 0;
    uint16_t attr2 = 0;
    std::string text = "Hello there.\r";
    bool pack = false;
};

// The message of the echo area, in order (message n at n - 1).
std::vector<TestMessage> echo_messages();
// Text in CP866 from UTF-8.
std::string cp866(const std::string& utf8);

// Writes the area's KDATA and KTEXT afresh; texts are stored as the save stores them.
void write_area(const TempDir& dir, uint16_t area, const std::vector<TestMessage>& messages);
// Appends one message to the area as the save does (both end locks held).
void append_message(uint16_t area, const TestMessage& m);

// One session of the server talking to a client over a socket pair.
class SessionPair {
public:
    explicit SessionPair(const NntpOptions& options = NntpOptions());
    ~SessionPair();
    NntpClient client{Socket()};

private:
    NntpOptions options_;
    std::atomic<bool> stop_{false};
    Socket server_;
    std::thread thread_;
};

class NntpTest : public ::testing::Test {
protected:
    void SetUp() override { make_board(false); }
    void TearDown() override;
    // The board afresh, with the groups of the netmail and Private areas when netmail is set.
    void make_board(bool netmail);
    // A session whose greeting has been read.
    std::unique_ptr<SessionPair> connect(const NntpOptions& options = NntpOptions());

    TempDir dir;
};
