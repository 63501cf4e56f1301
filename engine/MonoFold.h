#pragma once

// Folds the side signal away: amount 0 leaves stereo, 1 gives both channels the mid.
namespace MonoFold
{
inline void apply (float& L, float& R, float amount) noexcept
{
    const float mid = 0.5f * (L + R), side = 0.5f * (L - R);
    const float kept = (1.0f - amount) * side;
    L = mid + kept;
    R = mid - kept;
}
} // namespace MonoFold
