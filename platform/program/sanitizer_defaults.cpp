// The sanitizer build of the game: leaks that other libraries make, and that
// no change of ours can mend, are not reported, so that a leak report always
// means one of ours.
#if defined(__SANITIZE_ADDRESS__)
#define WB_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WB_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef WB_ADDRESS_SANITIZER

extern "C" {

// Whole stacks for every allocation: fluidsynth's leak is told apart by the
// call it happens in, which the fast unwinder does not reach.
const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

// fluid_synth_sfload: a soundfont whose preset data is damaged fails to load
// and leaves what it read of the presets behind (fluidsynth 2.3).
// libdbus: the session bus connection SDL opens keeps a buffer to the end.
// libpulse: SDL's PulseAudio driver never lets go of the requests its device
// watch makes (sink and source details), more of them when the server goes.
const char* __lsan_default_suppressions()
{
    return "leak:fluid_synth_sfload\n"
           "leak:libdbus-1.so\n"
           "leak:libpulse.so\n";
}
}

#endif
