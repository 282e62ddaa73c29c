// The data kit, run by the build for minutes, says what it writes as it
// goes: its first lines reach a pipe (a build's log, a terminal behind a
// build tool) while it is still at work.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Reads one line from fd, '\n' dropped; false at the end of the stream.
bool read_line(int fd, std::string* line)
{
    line->clear();
    char c = 0;
    while (true) {
        const ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return !line->empty();
        if (c == '\n') return true;
        *line += c;
    }
}

}  // namespace

TEST(DatakitProgress, EachKindIsNamedWhileTheKitIsAtWork)
{
    const std::string kit = std::string(QUENMARK_PROGRAM_FOLDER) + "../datakit";
    ASSERT_TRUE(std::filesystem::exists(kit)) << kit;
    const std::string out = (std::filesystem::current_path() / "datakit_out").string();
    std::filesystem::remove_all(out);

    int pipe_fd[2];
    ASSERT_EQ(pipe(pipe_fd), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(pipe_fd[1], 1);
        close(pipe_fd[0]);
        close(pipe_fd[1]);
        execl(kit.c_str(), kit.c_str(), out.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipe_fd[1]);

    std::string first, second;
    const bool got_first = read_line(pipe_fd[0], &first);
    const bool got_second = got_first && read_line(pipe_fd[0], &second);
    // still at work when its second line has arrived: the lines come as it goes
    int status = 0;
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    kill(pid, SIGKILL);
    if (ended == 0) waitpid(pid, &status, 0);
    close(pipe_fd[0]);
    std::filesystem::remove_all(out);

    ASSERT_TRUE(got_second) << "lines before the end: '" << first << "'";
    EXPECT_EQ(ended, 0) << "the kit had ended before its second line was read";
    EXPECT_EQ(first, "datakit: 1 of 15: the folder tree");
    EXPECT_EQ(second, "datakit: 2 of 15: airfoils");
}
