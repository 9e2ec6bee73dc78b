#pragma once

#include <map>
#include <string>
#include <vector>

// What the command line asks of one run of the program.
struct LaunchOptions {
    std::string documentsDir;   // --documents DIR
    std::string resourcesDir;   // --resources DIR
    bool headless = false;      // --headless (also when $DISPLAY is unset)
    bool verbose = false;       // --verbose: trace lines too
    double seconds = 0;         // --seconds N: stop after N seconds (0: run on)
    double scale = 0;           // --scale N: window pixels a point (0: from the display)
    std::string screenshotDir;  // --screenshots DIR (headless runs)
    bool outbox = false;        // --outbox: calls, messages and addresses to outbox.jsonl
    std::string contactsFile;   // --contacts FILE: the address book, vCard
    std::map<std::string, std::string> config;  // --<config-flag> VALUE, see Config
    bool help = false;                          // --help, -h
    std::string error;                          // set when the command line is wrong

    // A value follows its flag as the next argument or after "=" (--documents=DIR); a next
    // argument that starts with "--" is another flag, not a value.
    static LaunchOptions parse(const std::vector<std::string>& args);
    // One line a flag: its value's form and what it is.
    static std::string usage();
    // Every flag the usage explains, "--documents" first.
    static std::vector<std::string> flags();
};
