// Linked into every program of a sanitizer build: fontconfig, which Qt loads
// fonts through, keeps its caches until the process ends and never frees them,
// which LeakSanitizer would report as leaks at every exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
