#pragma once

// The transfer-curve tables (user curve, audio-file waveshape): 1024 floats, entry j holding the
// output for the input 2j/1023 - 1, read with linear interpolation. Each table is double-buffered:
// a writer fills the idle half completely and then publishes its index with release order; a
// reader loads the index once with acquire order and reads only that half.

#include <atomic>

namespace lut
{
constexpr int kSize = 1024;

// The input that entry j stands for, computed as every writer computes it.
inline float entryInput (int j) noexcept
{
    return (2.0f * (float) j) / 1023.0f - 1.0f;
}

inline float entry (const float* table, int i) noexcept { return table[i]; }
inline float entry (const std::atomic<float>* table, int i) noexcept { return table[i].load (std::memory_order_relaxed); }

// L(v): the table read at position v in -1...+1; positions outside are held at the end entries.
template <typename Entry>
inline float lookup (const Entry* table, float v) noexcept
{
    const float p = v < -1.0f ? 0.0f : ((v < 1.0f ? v : 1.0f) + 1.0f) * 0.5f * 1023.0f;
    int i = (int) p;
    i = i < 0 ? 0 : (i > kSize - 2 ? kSize - 2 : i);
    const float f = p - (float) i;
    return (1.0f - f) * entry (table, i) + f * entry (table, i + 1);
}

// The half a reader may use; load it once per read or copy.
inline int activeHalf (const std::atomic<int>& activeIndex) noexcept
{
    return activeIndex.load (std::memory_order_acquire) != 0 ? 1 : 0;
}

// One interpolated read from the active half, as a single-sample caller needs it.
inline float lookupActive (const std::atomic<float> (&halves)[2][kSize], const std::atomic<int>& activeIndex, float v) noexcept
{
    return lookup (halves[activeHalf (activeIndex)], v);
}

// Copies the active half, for a caller that reads the table many times (once per audio block).
inline void copyActive (const std::atomic<float> (&halves)[2][kSize], const std::atomic<int>& activeIndex, float (&dest)[kSize]) noexcept
{
    const auto& half = halves[activeHalf (activeIndex)];
    for (int j = 0; j < kSize; ++j)
        dest[j] = half[j].load (std::memory_order_relaxed);
}

// The half a writer (holding the writers' lock) fills next.
inline int idleHalf (const std::atomic<int>& activeIndex) noexcept
{
    return 1 - activeHalf (activeIndex);
}

// Makes a completely written half the one readers use.
inline void publish (std::atomic<int>& activeIndex, int half) noexcept
{
    activeIndex.store (half, std::memory_order_release);
}
} // namespace lut
