// fontconfig keeps its configuration for the life of the process; the leak checker would
// report it at exit. (Read by the leak sanitizer when it starts; unused otherwise.)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
