// The layer's kernel calls that start-up and screen changes make: loading
// the game screen's module, finding its resources, and a memory query.
#include <benchmark/benchmark.h>
#include <windows.h>

// Times Win32 module, resource and memory-query calls on their own. The first benchmark frees the
// module in every pass, since otherwise later loads would only raise its reference count; the
// second loads it once outside the loop, so that only the lookups are timed.
static void loadAndFreeGameModule(benchmark::State& state)
{
    for (auto _ : state) {
        HMODULE module = LoadLibraryA("Radido.dll");
        if (!module) {
            state.SkipWithError("Radido.dll is not beside the benchmark program");
            return;
        }
        FreeLibrary(module);
    }
}
BENCHMARK(loadAndFreeGameModule);

static void findGameResources(benchmark::State& state)
{
    HMODULE module = LoadLibraryA("Radido.dll");
    if (!module) {
        state.SkipWithError("Radido.dll is not beside the benchmark program");
        return;
    }
    for (auto _ : state) {
        HRSRC pool = FindResourceA(module, "GAMEPOOL", RT_BITMAP);
        HRSRC sound = FindResourceA(module, "CHANGE", "WAV");
        benchmark::DoNotOptimize(LockResource(LoadResource(module, pool)));
        benchmark::DoNotOptimize(SizeofResource(module, sound));
    }
    FreeLibrary(module);
}
BENCHMARK(findGameResources);

static void queryMemoryRegion(benchmark::State& state)
{
    MEMORY_BASIC_INFORMATION region;
    // The structure is both the address asked about and the buffer for the answer, so the query
    // describes the stack's own region.
    for (auto _ : state)
        benchmark::DoNotOptimize(VirtualQuery(&region, &region, sizeof region));
}
BENCHMARK(queryMemoryRegion);
