#pragma once

#include "support/PumpUntil.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// The built client run as a child process, headless, with its log in a file and a terminal of
// its own: a pseudo-terminal whose session it leads, so a Ctrl+C typed there reaches it as a
// terminal's does (SIGINT with the kernel's positive code, which no other process can send).
// A child still running at the end is killed.
class ChildClient {
public:
    ChildClient(const std::string& documents, const std::vector<std::string>& arguments);
    ~ChildClient();
    ChildClient(const ChildClient&) = delete;
    ChildClient& operator=(const ChildClient&) = delete;

    // The arguments of a long headless run against a scheduling server on this machine.
    static std::vector<std::string> headlessRun(uint16_t schedulingPort);

    std::string log() const;
    // Waits (up to the limit) until the log holds the text.
    bool waitForLog(std::string_view text) const;
    void typeCtrlC() const;
    void send(int signal) const;
    // The exit status once the child has ended within the limit: its exit code, or 128 plus the
    // signal that ended it; nullopt while it runs on.
    std::optional<int> waitForExit();

private:
    // A sanitized client starts in seconds; the limit only bounds a failing test.
    static constexpr PumpOptions kPatience = {.limit = std::chrono::seconds(60)};

    std::string logPath_;
    pid_t pid_ = -1;
    int terminal_ = -1;
};

inline ChildClient::ChildClient(
    const std::string& documents, const std::vector<std::string>& arguments)
    : logPath_(documents + ".log")
{
    terminal_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal_ < 0 || grantpt(terminal_) != 0 || unlockpt(terminal_) != 0)
        return;
    const std::string terminalName = ptsname(terminal_);
    std::vector<std::string> words = {HONGYUE_PROGRAM, "--documents", documents};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ != 0)
        return;
    // A session of its own whose controlling terminal is the pseudo-terminal opened first.
    setsid();
    const int input = open(terminalName.c_str(), O_RDWR);
    const int log = open(logPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int nothing = open("/dev/null", O_WRONLY);
    if (input < 0 || log < 0 || nothing < 0)
        _exit(127);
    dup2(input, STDIN_FILENO);
    dup2(nothing, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
}

inline ChildClient::~ChildClient()
{
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (terminal_ >= 0)
        close(terminal_);
    std::remove(logPath_.c_str());
}

inline std::vector<std::string> ChildClient::headlessRun(uint16_t schedulingPort)
{
    return {"--headless", "--seconds", "120", "--scheduling-servers", "127.0.0.1",
        "--scheduling-port", std::to_string(schedulingPort)};
}

inline std::string ChildClient::log() const
{
    std::ostringstream text;
    text << std::ifstream(logPath_).rdbuf();
    return text.str();
}

inline bool ChildClient::waitForLog(std::string_view text) const
{
    return pumpUntil([&] { return log().find(text) != std::string::npos; }, kPatience);
}

inline void ChildClient::typeCtrlC() const
{
    const char interrupt = '\x03';
    (void)!write(terminal_, &interrupt, 1);
}

inline void ChildClient::send(int signal) const
{
    kill(pid_, signal);
}

inline std::optional<int> ChildClient::waitForExit()
{
    int status = 0;
    const bool ended =
        pid_ > 0 && pumpUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, kPatience);
    if (!ended)
        return std::nullopt;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
