// A process killed in the middle of a text write-back: the write is stopped right after the
// first write call to the text file, as a kill at that moment would stop it.
#include "base/msg_access.h"
#include "base_fixture.h"

#include <atomic>
#include <climits>
#include <string_view>
#include <sys/syscall.h>

namespace {

std::atomic<bool> die_after_text_write{false};

bool is_text_file(int fd)
{
    char link[64], target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    return n > 0 && std::string_view(target, n).ends_with("/KTEXT.001");
}

}  // namespace

// Every write of this test program passes here; only the armed child process stops.
extern "C" ssize_t write(int fd, const void* buffer, size_t count)
{
    const auto n = static_cast<ssize_t>(syscall(SYS_write, fd, buffer, count));
    if (die_after_text_write.load() && is_text_file(fd))
        _exit(0);
    return n;
}

namespace {

using TornWrite = BaseFixture;

TEST_F(TornWrite, AKillDuringTheWriteBackLeavesNoTextWithoutItsEnd)
{
    store({"A\nB\r", "Next\r"});
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        current_msg = 1;
        if (msg_read_header() != 0)
            _exit(2);
        die_after_text_write = true;
        msg_read_text();
        _exit(3);  // the text was never written
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ktext(), std::string("AB\r\0\0Next\r\0", 11));
}

}  // namespace
