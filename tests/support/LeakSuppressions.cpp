// The system's font configuration, which Pango loads once per process on a thread of its own,
// keeps a few blocks that fontconfig never frees; the message bus library that SDL's display
// drivers load keeps a buffer when no display can be opened. LeakSanitizer reads this list at
// exit; it is not the code under test, so it stays out of the reports.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}

// The count of suppressed leaks would stand untimed among the log's lines at exit.
extern "C" __attribute__((used)) const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
