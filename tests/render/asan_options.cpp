// SDL's X11 video driver keeps a few allocations (D-Bus, input methods) past shutdown. As under
// ctest, this executable runs without leak checks so a direct run reports only real faults.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() { return "detect_leaks=0"; }
