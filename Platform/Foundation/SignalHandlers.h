#pragma once

#include <csignal>
#include <span>

// Installs the handler for each signal, noting by signal number the action it replaces. A signal
// the process was started ignoring stays ignored (a program started in the background of a
// script, say).
inline void installSignalHandler(std::span<const int> signals,
    void (*handler)(int, siginfo_t*, void*), int flags, struct sigaction (&replaced)[NSIG])
{
    struct sigaction action = {};
    action.sa_sigaction = handler;
    action.sa_flags = SA_SIGINFO | flags;
    sigemptyset(&action.sa_mask);
    for (const int signal : signals) {
        sigaction(signal, nullptr, &replaced[signal]);
        if (replaced[signal].sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}
