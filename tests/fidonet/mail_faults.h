#pragma once
// What the fault tests of the mail exchange share: runs in child processes (killed when
// their progress reaches a point, or under a file-size limit), a small file system, and
// the packets of an outbound read back message by message.
#include "fidonet_fixture.h"

#include "fidonet/export.h"
#include "fidonet/packet.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

// Starts body in a child process, whose exit status is body's result (its standard output
// goes to the null device). A file_limit above 0
// limits the size of every file the child writes (writes beyond it fail as on a full disk).
pid_t child_start(const std::function<int()>& body, int64_t file_limit = 0);
// The child's exit status, or 128 + the signal that ended it.
int child_wait(pid_t pid);
// Runs body in a child to its end.
int child_run(const std::function<int()>& body, int64_t file_limit = 0);
// Runs body in a child and kills it (SIGKILL) as soon as progress() reaches target; true
// when it was killed before it ended. The wait is bounded by a count of short polls.
bool child_kill_at(const std::function<int()>& body, const std::function<int64_t()>& progress, int64_t target);

// The bytes of the regular files below dir, together.
int64_t bytes_below(const std::string& dir);

// A directory of limited room for the outbound or the base: a tmpfs of that size when the
// test runs as root and may mount one, else a plain directory, and the runs of the test
// then get a file-size limit of that size instead (limit()).
class SmallDisk {
public:
    SmallDisk(const std::string& dir, int64_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }
    // The file-size limit for a run that is to find the disk full: 0 on the tmpfs.
    int64_t limit() const { return mounted_ ? 0 : bytes_; }
    // Room for everything from now on.
    void grow();

private:
    std::string dir_;
    int64_t bytes_;
    bool mounted_ = false;
};

// How many times each numbered message ("Message <n>" in its text) is in the areas of the
// base directory; the test fails when a header points at no whole text.
std::map<int, int> numbered_messages(const std::string& base, const std::vector<uint16_t>& areas);
// A packet of count numbered messages from first on, netmail or echomail of tag.
std::string numbered_packet(int first, int count, const std::string& tag = "", size_t padding = 0);

// One packed message of a packet.
struct PacketMessage {
    uint16_t orig_node = 0, dest_node = 0, orig_net = 0, dest_net = 0, attr = 0;
    std::string to, from, subject, text;
};
// The messages of a packet; the test fails when the packet is not well formed (every
// message whole, the terminator at its end).
std::vector<PacketMessage> packet_messages(const std::string& bytes);
// Every packet (*.?UT) below dir, by path.
std::map<std::string, std::vector<PacketMessage>> outbound_packets(const std::string& dir);
