// How long a user waits for data: from spawning the program (headless, a fresh documents folder)
// to its log line "start-up data answered", against the local quote and page servers run in this
// process; and the floor every launch pays before its own code runs, `hongyue --help`, from
// spawn to exit. Each reports the minimum and the median in milliseconds; the start-up also the
// program's own figure (counted by the kernel's start time of the process, to its 10 ms tick).
#include "BenchStats.h"
#include "page-server/PageServer.h"
#include "quote-server/PlausibleAnswers.h"
#include "quote-server/QuoteServer.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kStartupLine = "start-up data answered ";
constexpr int kLineWaitMilliseconds = 20000;

// The program with its standard error on a pipe this process reads.
class Child {
public:
    explicit Child(const std::vector<std::string>& arguments)
    {
        int ends[2];
        if (pipe(ends) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        errors_ = ends[0];
    }
    ~Child()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (errors_ >= 0)
            close(errors_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }

    // The rest of the line that starts with `prefix`, once it was written; nothing when the
    // program ended or stayed silent too long.
    std::optional<std::string> waitForLine(std::string_view prefix)
    {
        for (;;) {
            const size_t found = received_.find(prefix);
            if (found != std::string::npos) {
                const size_t end = received_.find('\n', found);
                if (end != std::string::npos)
                    return received_.substr(found + prefix.size(), end - found - prefix.size());
            }
            pollfd ready = {errors_, POLLIN, 0};
            if (poll(&ready, 1, kLineWaitMilliseconds) <= 0)
                return std::nullopt;
            char bytes[4096];
            const ssize_t count = read(errors_, bytes, sizeof bytes);
            if (count <= 0)
                return std::nullopt;
            received_.append(bytes, size_t(count));
        }
    }

    void waitForExit()
    {
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int errors_ = -1;
    std::string received_;
};

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void report(benchmark::State& state, const std::vector<double>& milliseconds)
{
    if (milliseconds.empty())
        return;
    state.counters["min_ms"] = percentile(milliseconds, 0);
    state.counters["p50_ms"] = percentile(milliseconds, 0.5);
}

void HelpFloor(benchmark::State& state)
{
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Child child({HONGYUE_PROGRAM, "--help"});
        if (!child.started()) {
            state.SkipWithError("the program did not start");
            return;
        }
        child.waitForExit();
        milliseconds.push_back(millisecondsSince(start));
        state.SetIterationTime(milliseconds.back() / 1000);
    }
    report(state, milliseconds);
}
BENCHMARK(HelpFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void SpawnToStartupData(benchmark::State& state)
{
    QuoteServer quotes;
    installPlausibleAnswers(quotes);
    PageServer pages;
    if (!quotes.start(0) || !pages.start(0)) {
        state.SkipWithError("the local servers did not start");
        return;
    }
    const std::string pageHost = "127.0.0.1:" + std::to_string(pages.port());
    std::vector<double> milliseconds;
    std::vector<double> ownFigures;
    for (auto _ : state) {
        char pattern[] = "/tmp/launch-bench-XXXXXX";
        const std::string documents = mkdtemp(pattern);
        std::optional<std::string> own;
        double elapsed = 0;
        const auto start = std::chrono::steady_clock::now();
        {
            Child child({HONGYUE_PROGRAM, "--headless", "--seconds", "60", "--documents", documents,
                "--resources", HONGYUE_RESOURCES_DIR, "--scheduling-port",
                std::to_string(quotes.port()), "--news-host", pageHost, "--home-page",
                "http://" + pageHost + "/"});
            own = child.waitForLine(kStartupLine);
            elapsed = millisecondsSince(start);
        }
        std::filesystem::remove_all(documents);
        if (!own) {
            state.SkipWithError("the program never had its start-up data");
            return;
        }
        milliseconds.push_back(elapsed);
        ownFigures.push_back(std::atof(own->c_str()) * 1000);
        state.SetIterationTime(elapsed / 1000);
    }
    report(state, milliseconds);
    state.counters["own_p50_ms"] = percentile(ownFigures, 0.5);
}
BENCHMARK(SpawnToStartupData)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
