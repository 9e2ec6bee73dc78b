#pragma once

class DataEngine;

// What becomes of the requests queued before a group: they stay and go first, or they are
// dropped with every pending request, as when a screen turns to another page and no longer
// wants what the last one asked for.
enum class QueueStart { Keep, DropUnsent };

// The requests sent while it lives leave together, as one block, when its scope ends, however
// the scope ends. A group opened inside another joins it: its requests go with the enclosing
// group's, which alone sends, and it leaves the queue as it is.
class RequestGroup {
public:
    RequestGroup(DataEngine& engine, QueueStart start);
    ~RequestGroup();
    RequestGroup(const RequestGroup&) = delete;
    RequestGroup& operator=(const RequestGroup&) = delete;

private:
    DataEngine& engine_;
    bool opened_;  // false when it joined an enclosing group
};
