#pragma once

#include <utility>

// Texts a panel formats from the engine's records when an answer has come, kept for the frames
// that follow so that drawing does no formatting: an answer or a clear marks them stale, and
// the next draw formats them once.
template <typename Texts> class AnswerTexts {
public:
    void markStale() { stale_ = true; }

    // The kept texts, formatted anew by `format()` when they are stale.
    template <typename Format> const Texts& get(Format&& format)
    {
        if (stale_) {
            texts_ = std::forward<Format>(format)();
            stale_ = false;
        }
        return texts_;
    }

private:
    Texts texts_{};
    bool stale_ = true;
};
