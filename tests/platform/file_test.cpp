/*
 * Checks file sharing, range locks, open flags and case-insensitive path lookup against real files
 * in a temporary directory. A refused open or lock comes back as an errno value rather than an
 * exception, so the tests compare plain numbers, with 0 for success. The sharing and locking tests
 * hold one handle and try a second from the same thread, another thread or a forked child. The
 * path tests count directory listings as the difference of a running counter, because earlier
 * lookups in the same process have already moved it.
 */
#include "platform/file.h"
#include "platform/file_info.h"
#include "platform/path_resolve.h"
#include "support/temp_dir.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// One pair of opens on the same file: the first has to succeed, and expected is the result of the
// second, 0 or an errno value.
struct ShareCase {
    FileAccess first_access;
    FileShare first_share;
    FileAccess second_access;
    FileShare second_share;
    int expected;
};

TEST(FileShare, ConflictsBetweenHandlesOfOneProcess)
{
    TempDir dir;
    std::string name = dir.write("KDATA.001", "x");
    // Conflicts count in both directions. The second open fails if the first handle denies its
    // access, and also if it denies an access the first already has: after read_write with
    // deny_none, a read with deny_write gets EACCES because the first handle can write.
    const ShareCase cases[] = {
        {FileAccess::read, FileShare::deny_none, FileAccess::read_write, FileShare::deny_none, 0},
        {FileAccess::read, FileShare::deny_read_write, FileAccess::read, FileShare::deny_none, EACCES},
        {FileAccess::read, FileShare::deny_none, FileAccess::read, FileShare::deny_read_write, EACCES},
        {FileAccess::read, FileShare::deny_write, FileAccess::read, FileShare::deny_none, 0},
        {FileAccess::read, FileShare::deny_write, FileAccess::write, FileShare::deny_none, EACCES},
        {FileAccess::read_write, FileShare::deny_none, FileAccess::read, FileShare::deny_write, EACCES},
        {FileAccess::write, FileShare::deny_read, FileAccess::read, FileShare::deny_none, EACCES},
        {FileAccess::write, FileShare::deny_read, FileAccess::write, FileShare::deny_none, 0},
    };
    for (const ShareCase& c : cases) {
        File a, b;
        ASSERT_EQ(a.open(name, c.first_access, c.first_share), 0);
        EXPECT_EQ(b.open(name, c.second_access, c.second_share), c.expected);
        a.close();
        // Only refused pairs are tried again. With a closed and b never opened nothing is left to
        // conflict, so the same request has to pass.
        if (c.expected != 0) {
            File again;
            EXPECT_EQ(again.open(name, c.second_access, c.second_share), 0) << "freed by close";
        }
    }
}

TEST(FileShare, ExclusiveHandleInAnotherThreadAndProcess)
{
    TempDir dir;
    std::string name = dir.write("KTEXT.001", "text");
    File excl;
    ASSERT_EQ(excl.open(name, FileAccess::read_write, FileShare::deny_read_write), 0);

    // -1 is neither success nor an errno value, so a thread that never stored its result cannot
    // pass the check.
    int from_thread = -1;
    std::thread([&] {
        File f;
        from_thread = f.open(name, FileAccess::read, FileShare::deny_none);
    }).join();
    EXPECT_EQ(from_thread, EACCES);

    // The child reports through its exit status and leaves with _exit, which skips the destructors
    // and exit handlers it inherited from the test program.
    pid_t pid = fork();
    if (pid == 0) {
        File f;
        _exit(f.open(name, FileAccess::read, FileShare::deny_none) == EACCES ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(FileLock, RangeLocksConflictBetweenThreadsAndProcesses)
{
    TempDir dir;
    // 380 bytes make two halves of 190. The holder locks bytes 190 to 379, so 300 to 309 falls
    // inside the lock, while 0 to 189 ends just before it.
    std::string name = dir.write("KDATA.002", std::string(380, 'h'));
    File holder;
    ASSERT_EQ(holder.open(name, FileAccess::read_write, FileShare::deny_none), 0);
    ASSERT_EQ(holder.lock(190, 190), 0);

    int overlap = -1, beside = -1;
    std::thread([&] {
        File f;
        // A failed ASSERT here leaves only the lambda; overlap and beside then stay -1 and the
        // checks after the join fail.
        ASSERT_EQ(f.open(name, FileAccess::read_write, FileShare::deny_none), 0);
        overlap = f.lock(300, 10);
        beside = f.lock(0, 190);
    }).join();
    EXPECT_EQ(overlap, EACCES);
    EXPECT_EQ(beside, 0);

    // The child tries while the lock is held, says so, and tries again once it is gone.
    int go[2], tried[2];
    // One pipe for each direction: tried tells the parent that the first attempt is over, go tells
    // the child that the lock is released. Without them the child's attempts could fall on the
    // wrong side of the unlock.
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(tried), 0);
    pid_t pid = fork();
    if (pid == 0) {
        File f;
        if (f.open(name, FileAccess::read_write, FileShare::deny_none) != 0)
            _exit(2);
        const int first = f.lock(200, 1);
        char c = 't';
        if (write(tried[1], &c, 1) != 1 || read(go[0], &c, 1) != 1)
            _exit(3);
        const int second = f.lock(200, 1);
        // Status 3, from the step above, means the exchange over the pipes failed; 0 needs both a
        // refusal while the lock was held and a grant afterwards.
        _exit(first != EACCES ? 4 : second != 0 ? 5 : 0);
    }
    char c;
    ASSERT_EQ(read(tried[0], &c, 1), 1);
    EXPECT_EQ(holder.unlock(190, 190), 0);
    ASSERT_EQ(write(go[1], "g", 1), 1);
    int status = 0;
    waitpid(pid, &status, 0);
    for (int fd : {go[0], go[1], tried[0], tried[1]})
        close(fd);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2 open, 4 not refused while held, 5 refused after";
}

TEST(FileLock, AReadHandleHoldsASharedLockThatKeepsWritersOut)
{
    TempDir dir;
    const std::string name = dir.write("MSGTMP", "text");
    File reader, other_reader, writer;
    ASSERT_EQ(reader.open(name, FileAccess::read, FileShare::deny_none), 0);
    ASSERT_EQ(other_reader.open(name, FileAccess::read, FileShare::deny_none), 0);
    ASSERT_EQ(writer.open(name, FileAccess::read_write, FileShare::deny_none), 0);
    EXPECT_EQ(reader.lock(0, 4), EBADF) << "an exclusive lock needs a handle that may write";
    ASSERT_EQ(reader.lock_shared(0, 4), 0);
    EXPECT_EQ(other_reader.lock_shared(0, 4), 0) << "readers share";
    EXPECT_EQ(writer.lock(2, 1), EACCES);
    // Both shared locks have to go before the writer tries again, since either one covers byte 2.
    EXPECT_EQ(reader.unlock(0, 4), 0);
    EXPECT_EQ(other_reader.unlock(0, 4), 0);
    ASSERT_EQ(writer.lock(2, 1), 0);
    EXPECT_EQ(reader.lock_shared(0, 4), EACCES) << "and a writer's lock keeps a reader out";
}

TEST(FileOpen, CreateTruncateAndMissing)
{
    TempDir dir;
    File f;
    EXPECT_EQ(f.open(dir.file("absent"), FileAccess::read, FileShare::deny_none), ENOENT);
    EXPECT_EQ(f.open(dir.file("new"), FileAccess::read_write, FileShare::deny_none, file_create), 0);
    EXPECT_EQ(f.write("abc", 3), 3);
    EXPECT_EQ(f.size(), 3);
    f.close();
    File held;
    // This handle denies writing, so the truncating open below must be refused before it touches
    // the contents; the size of 3 shows whether it did.
    ASSERT_EQ(held.open(dir.file("new"), FileAccess::read, FileShare::deny_write), 0);
    File t;
    EXPECT_EQ(t.open(dir.file("new"), FileAccess::write, FileShare::deny_none, file_truncate), EACCES);
    EXPECT_EQ(file_info(dir.file("new")).size, 3) << "a refused open truncates nothing";
}

TEST(PathResolve, CaseInsensitiveMatchAndBackslashes)
{
    TempDir dir;
    dir.write("MsgAreas.BB2", "a");
    EXPECT_EQ(path_resolve(dir.file("MSGAREAS.BB2")), dir.file("MsgAreas.BB2"));
    EXPECT_EQ(path_resolve(dir.path() + "\\msgareas.bb2"), dir.file("MsgAreas.BB2"));
    // From here two names differ only in case, so a lookup that took the first case-insensitive
    // match could return the wrong one.
    dir.write("msgareas.bb2", "b");
    EXPECT_EQ(path_resolve(dir.file("msgareas.bb2")), dir.file("msgareas.bb2")) << "exact wins";
    // A name without a match comes back as it was asked for, so a caller can create the file under
    // it.
    EXPECT_EQ(path_resolve(dir.file("NEW.FILE")), dir.file("NEW.FILE"));
}

// Sets the directory's modification time an hour back, as for a board that has not changed.
void settle(const std::string& dir)
{
    // The first entry is the access time, the second the modification time.
    timespec times[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, dir.c_str(), times, 0), 0);
}

TEST(PathResolve, MissingNamesOfAnUnchangedDirectoryCostOneListing)
{
    TempDir dir;
    for (int i = 0; i < 50; ++i)
        dir.write("KDATA." + std::to_string(100 + i), "");
    settle(dir.path());
    const uint64_t before = path_resolve_listings();
    // 200 missing names and one match in another case are 201 lookups, all answered from a single
    // listing.
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(path_resolve(dir.file("TWIT." + std::to_string(i))), dir.file("TWIT." + std::to_string(i)));
    EXPECT_EQ(path_resolve(dir.file("kdata.120")), dir.file("KDATA.120"));
    EXPECT_EQ(path_resolve_listings() - before, 1u);

    // A change moves the directory's time on: the next lookup reads it again and sees it.
    dir.write("Twit.7", "");
    EXPECT_EQ(path_resolve(dir.file("TWIT.7")), dir.file("Twit.7"));
    std::remove(dir.file("Twit.7").c_str());
    EXPECT_EQ(path_resolve(dir.file("TWIT.7")), dir.file("TWIT.7"));
}

TEST(PathResolve, AScanListsADirectoryOnceWhileItCreatesFiles)
{
    TempDir dir;
    dir.write("Area.Old", "");
    const uint64_t before = path_resolve_listings();
    {
        // Each file created below changes the directory, which outside a scan would make the next
        // lookup list it again. While the PathScan lives, the first listing keeps serving.
        PathScan scan;
        for (int i = 0; i < 100; ++i) {
            const std::string name = path_resolve(dir.file("KTEXT." + std::to_string(i)));
            EXPECT_EQ(name, dir.file("KTEXT." + std::to_string(i)));
            File f;
            ASSERT_EQ(f.open(name, FileAccess::read_write, FileShare::deny_none, file_create), 0);
        }
        EXPECT_EQ(path_resolve(dir.file("AREA.OLD")), dir.file("Area.Old"));
        // A nested scan must not cause a fresh listing either; the count after the block is still
        // 1.
        PathScan inner;
        // The kept listing still has Area.Old, so a match from it has to be checked against the
        // disk before it is returned.
        std::remove(dir.file("Area.Old").c_str());
        EXPECT_EQ(path_resolve(dir.file("AREA.OLD")), dir.file("AREA.OLD")) << "a name gone since is not given";
    }
    EXPECT_EQ(path_resolve_listings() - before, 1u);
}

}  // namespace
