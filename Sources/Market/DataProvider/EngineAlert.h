#pragma once

#include <functional>
#include <string>

// A message the engine has for the user. The engine draws nothing itself: the application shows
// its alerts through the presenter it installs and reports the user's answer back.
struct EngineAlert {
    enum class Kind {
        NetworkTip,     // one lasting tip, re-worded by each failure, withdrawn when answers flow
        StartupGaveUp,  // the start-up data stayed unanswered
        MessageNoteResult,  // the server's verdict on the user's SMS alert choice
        NotSaved,           // the settings and own stocks cannot be saved in this run
    };
    Kind kind;
    std::string title;
    std::string message;
    std::string button;
    std::function<void()> closed;  // the user tapped the button; empty: nothing to do
};

class EngineAlertPresenter {
public:
    virtual ~EngineAlertPresenter() = default;
    // Shows the alert; a network tip still on screen takes the new texts instead of a second box.
    virtual void present(EngineAlert alert) = 0;
    // Takes the alerts of this kind off the screen without an answer.
    virtual void withdraw(EngineAlert::Kind kind) = 0;
};
