// Block processing must never touch the heap. This binary replaces the global allocation
// functions with counting ones: a counter armed on the calling thread sees every operator new,
// malloc, calloc and realloc, so JUCE's own HeapBlock allocations are caught as well. Sanitizer
// builds own the allocator and keep it (their checks matter more there); this test runs in the
// plain build.
#include "ProcessorRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
 #define GRIVELLE_SANITIZER_OWNS_MALLOC 1
#elif defined(__has_feature)
 #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer) \
     || __has_feature(realtime_sanitizer)
  // GCC announces a sanitizer with predefined macros, Clang through __has_feature, so both
  // branches set the same flag.
  #define GRIVELLE_SANITIZER_OWNS_MALLOC 1
 #endif
#endif

#if defined(__GLIBC__) && ! defined(GRIVELLE_SANITIZER_OWNS_MALLOC)
 // Limited to glibc because the replacements below forward to its __libc_ entry points. Without
 // this macro both tests skip rather than pass on a counter that never moves.
 #define GRIVELLE_COUNT_ALLOCATIONS 1
#endif

namespace
{
// Per thread, so allocations made by other threads during a measurement are ignored. A plain bool
// with a constant initialiser needs no constructor run when malloc reads it.
thread_local bool countingOnThisThread = false;
// One total for the whole process, so only one AllocationCounter may be live at a time: a second
// would zero the first one's total and disarm it early.
std::atomic<long> allocationCount { 0 };

#if defined(GRIVELLE_COUNT_ALLOCATIONS)
// Runs inside malloc itself, so it must not allocate; anything here that did would re-enter it
// without end while armed.
inline void noteAllocation() noexcept
{
    if (countingOnThisThread)
        allocationCount.fetch_add (1, std::memory_order_relaxed);
}
#endif

// Counts the heap allocations made on this thread while it lives.
struct AllocationCounter
{
    AllocationCounter()
    {
        // Cleared before arming, so the total starts at zero for this scope.
        allocationCount = 0;
        countingOnThisThread = true;
    }
    ~AllocationCounter() { countingOnThisThread = false; }
    // Read this while the counter is alive; the next counter to be constructed clears the total.
    long count() const { return allocationCount.load(); }
};
} // namespace

#if defined(GRIVELLE_COUNT_ALLOCATIONS)
extern "C"
{
    // Forwarding to std::malloc from the replacement would call the replacement again. free is not
    // replaced, since the blocks still come from glibc's own heap.
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);

    void* malloc (size_t size)
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (size_t count, size_t size)
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    // Counts each call, even one that shrinks the block or leaves it in place.
    void* realloc (void* p, size_t size)
    {
        noteAllocation();
        return __libc_realloc (p, size);
    }
}

// An armed call adds 2, once here and once in the malloc it reaches. That is harmless to a test
// that demands zero. A zero size is raised to 1 so that a null result can only mean failure.
void* operator new (std::size_t size)
{
    noteAllocation();
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* operator new[] (std::size_t size)
{
    noteAllocation();
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

// The nothrow forms hand a failed malloc back as null instead of throwing.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return std::malloc (size == 0 ? 1 : size);
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return std::malloc (size == 0 ? 1 : size);
}

// Releases go straight to free and add nothing to the count.
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { std::free (p); }
#endif

namespace
{
class PlayingHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (128.0);
        info.setIsPlaying (true);
        return info;
    }
};

// Parameter settings a block may run under; each is applied between blocks, never inside one.
[[maybe_unused]] void applyVariation (RURoruduzAudioProcessor& p, int step)
{
    using testutils::setParam;
    // The test passes 30 consecutive steps, so all values 0 to 26 are reached whatever the
    // starting offset.
    setParam (p, "algorithm", (float) (step % 27));
    setParam (p, "clipsource", (float) (step % 8));
    // Multiplying by 7 makes the value jump between blocks instead of creeping: steps 5 and 6 give
    // 35 and 2.
    setParam (p, "drive", (float) ((step * 7) % 40));
    setParam (p, "threshold", -(float) ((step * 5) % 40));
    setParam (p, "wetdry", (float) ((step * 3) % 11) / 10.0f);
    setParam (p, "smoothing", (float) (step % 3) * 0.5f);
    setParam (p, "dimension", (float) (step % 5) * 0.25f);
    setParam (p, "saturation", (float) (step % 4) / 3.0f);
    // Spans -24 to 23; step 5 gives 55 % 48 - 24 = -17.
    setParam (p, "outgain", (float) ((step * 11) % 48) - 24.0f);
    setParam (p, "lforate", (float) (step % 7));
    setParam (p, "lfodepth", (float) (step % 2));
    setParam (p, "lfoshape", (float) (step % 4));
    setParam (p, "mono", (float) (step % 2));
    // Dividing first holds the value for two steps, so together with "mono" all four on/off pairs
    // occur within four steps.
    setParam (p, "autogain", (float) ((step / 2) % 2));
    setParam (p, "dcblocker", (float) ((step / 3) % 2));
    setParam (p, "limiter", (float) ((step / 5) % 2));
    setParam (p, "eqenabled", (float) ((step / 2) % 2));
    setParam (p, "eqmode", (float) ((step / 4) % 2));
    setParam (p, "autoeq", (float) ((step / 3) % 2));
    setParam (p, "autoeqmode", (float) (step % 3));
    for (int b = 1; b <= 8; ++b)
    {
        const auto prefix = "eq" + juce::String (b);
        // Neighbouring bands get opposite states, and every band flips on each step.
        setParam (p, prefix + "_on", (float) ((step + b) % 2));
        setParam (p, prefix + "_type", (float) ((step + b) % 7));
        setParam (p, prefix + "_gain", (float) ((step * b) % 24) - 12.0f);
    }
}
} // namespace

TEST (Allocation, ProcessBlockNeverAllocates)
{
#if ! defined(GRIVELLE_COUNT_ALLOCATIONS)
    GTEST_SKIP() << "the sanitizer owns the allocator in this build";
#else
    struct Layout
    {
        bool stereo;
        int sidechainChannels;
    };
    for (int factor = 0; factor < 4; ++factor)
        for (const auto& layout : { Layout { true, 0 }, Layout { true, 2 }, Layout { false, 1 } })
        {
            ProcessorRig rig ({ factor, layout.stereo, layout.sidechainChannels, 48000.0, 512, false });
            PlayingHead head;
            rig.processor.setPlayHead (&head);
            if (factor % 2 == 1) // algorithm 12 with a waveshape, else its hard-clip fallback
            {
                float entries[lut::kSize];
                for (int j = 0; j < lut::kSize; ++j)
                    entries[j] = std::sin (3.0f * lut::entryInput (j));
                // Done before any counter is armed, so the table upload is not measured.
                rig.processor.writeSampleLUT (entries, "sine");
            }

            // Long blocks are split into pieces; the pieces must not allocate either.
            for (int blockSize : { 512, 1, 8192, 20000 })
            {
                auto buffer = rig.noise (blockSize, 0.8f, blockSize);
                juce::MidiBuffer midi;
                // The same buffer is passed again at every step, so later steps start from what
                // earlier ones left in it.
                for (int step = 0; step < 30; ++step)
                {
                    // Outside the counted scope, so only processBlock is held to zero.
                    applyVariation (rig.processor, step + factor);
                    // Copied out of the scope so that the counter is disarmed before the
                    // assertion, whose message may allocate.
                    long count = 0;
                    {
                        AllocationCounter counter;
                        rig.processor.processBlock (buffer, midi);
                        count = counter.count();
                    }
                    ASSERT_EQ (count, 0) << "factor " << factor << " stereo " << layout.stereo << " sidechain "
                                         << layout.sidechainChannels << " block " << blockSize << " step " << step;
                }
            }
        }
#endif
}

// Guards the test above: if the replacements were not in effect, its zero would prove nothing.
TEST (Allocation, TheCounterSeesAllocations)
{
#if ! defined(GRIVELLE_COUNT_ALLOCATIONS)
    GTEST_SKIP() << "the sanitizer owns the allocator in this build";
#else
    long count = 0;
    {
        AllocationCounter counter;
        auto* v = new std::vector<float> (100);
        juce::HeapBlock<float> block (64);
        delete v;
        count = counter.count();
    }
    // With each new counted twice the sum is normally 2 * 2 + 1 = 5; the bound of 3 holds without
    // relying on that double count.
    EXPECT_GE (count, 3); // two operator new (each also a malloc), one malloc
#endif
}
