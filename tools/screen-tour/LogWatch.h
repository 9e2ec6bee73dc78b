#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// While it lives, every line the program logs still reaches standard error, starting with its
// time as the program's own log does, and the lines that report an error (a failed write, a
// dropped answer, a refused value) are kept, so that the tour can hold them against the step
// during which they were written.
class LogWatch {
public:
    // Given a resources folder from which the pictures were taken away, the lines naming a
    // picture of that folder are expected and not kept; any other error still is.
    explicit LogWatch(std::string picturelessResources = {});
    ~LogWatch();
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    // The error lines logged since the last call.
    std::vector<std::string> takeErrors();

    static bool isError(std::string_view line);

private:
    bool namesMissingPicture(std::string_view line) const;

    const std::string picturelessResources_;
    std::mutex mutex_;
    std::vector<std::string> errors_;
};
