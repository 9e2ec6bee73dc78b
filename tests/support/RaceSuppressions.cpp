// Pango loads the system's font configuration once per process on a thread of its own, and
// fontconfig hands what it built to the drawing thread through atomics compiled without
// ThreadSanitizer, so the hand-over looks like a race. It is not the code under test;
// ThreadSanitizer reads this list at start-up.
extern "C" __attribute__((used)) const char* __tsan_default_suppressions()
{
    return "race:libfontconfig.so\n";
}
