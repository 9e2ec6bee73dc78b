#pragma once

#include "Foundation/Log.h"

#include <string>
#include <vector>

// Catches the log lines written during its scope instead of letting them reach standard error;
// with Traces::On, the trace lines too, which are otherwise printed only when asked for.
class LogCapture {
public:
    enum class Traces { AsConfigured, On };

    explicit LogCapture(Traces traces = Traces::AsConfigured)
        : wasTracing_(Log::isTracing())
    {
        if (traces == Traces::On)
            Log::setTracing(true);
        Log::setSinkForTesting([this](std::string_view line) { lines_.emplace_back(line); });
    }
    ~LogCapture()
    {
        Log::setSinkForTesting(nullptr);
        Log::setTracing(wasTracing_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& text) const
    {
        for (const std::string& line : lines_) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

private:
    bool wasTracing_;
    std::vector<std::string> lines_;
};
