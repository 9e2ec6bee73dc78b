#pragma once

#include <map>
#include <string>
#include <vector>

// What the application handed to the phone's services that a desktop does not have: calls,
// text messages, addresses to open. Each request is kept in order (tests read them) and, once
// a file is set, appended to it as one JSON object per line.
class Outbox {
public:
    struct Entry {
        std::string kind;
        std::map<std::string, std::string> fields;
        bool operator==(const Entry&) const = default;
    };

    static Outbox& shared();

    // Empty: keep requests in memory only.
    void setFile(std::string path) { file_ = std::move(path); }
    void record(const std::string& kind, std::map<std::string, std::string> fields);
    const std::vector<Entry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }

    // {"kind":...,"field":...}, keys in order, text escaped as JSON strings.
    static std::string jsonLine(const Entry& entry);

private:
    std::string file_;
    std::vector<Entry> entries_;
};
