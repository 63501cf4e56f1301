/*
 * Picks the coefficient formulas for one filter type and returns them undivided. It keeps no
 * state: the caller works out A, c and alpha beforehand, as updateEqBandCoefs does, and afterwards
 * divides the other five values by a0. A has to be above zero, because the bell divides by it.
 */
#include "engine/CookbookBiquad.h"

#include <cmath>

CookbookBiquad cookbookBiquad (int type, float A, float c, float alpha) noexcept
{
    // Read by the two shelves only. At 0 dB A is 1, their b and a values come out equal, and the
    // signal passes unchanged.
    const float beta = 2.0f * std::sqrt (A) * alpha;
    float b0, b1, b2, a0, a1, a2;

    switch (type)
    {
        case 0: // Bell
            // At the centre frequency the gain is A squared: +20 dB gives A = 3.162 and a peak
            // factor of 10.
            b0 = 1.0f + alpha * A;
            b1 = -2.0f * c;
            b2 = 1.0f - alpha * A;
            a0 = 1.0f + alpha / A;
            a1 = -2.0f * c;
            a2 = 1.0f - alpha / A;
            break;
        case 1: // LowPass
            b0 = (1.0f - c) / 2.0f;
            b1 = 1.0f - c;
            b2 = (1.0f - c) / 2.0f;
            a0 = 1.0f + alpha;
            a1 = -2.0f * c;
            a2 = 1.0f - alpha;
            break;
        case 2: // HighPass
            b0 = (1.0f + c) / 2.0f;
            b1 = -(1.0f + c);
            b2 = (1.0f + c) / 2.0f;
            a0 = 1.0f + alpha;
            a1 = -2.0f * c;
            a2 = 1.0f - alpha;
            break;
        case 3: // LowShelf
            b0 = A * ((A + 1.0f) - (A - 1.0f) * c + beta);
            b1 = 2.0f * A * ((A - 1.0f) - (A + 1.0f) * c);
            b2 = A * ((A + 1.0f) - (A - 1.0f) * c - beta);
            a0 = (A + 1.0f) + (A - 1.0f) * c + beta;
            a1 = -2.0f * ((A - 1.0f) + (A + 1.0f) * c);
            a2 = (A + 1.0f) + (A - 1.0f) * c - beta;
            break;
        case 4: // HighShelf
            b0 = A * ((A + 1.0f) + (A - 1.0f) * c + beta);
            b1 = -2.0f * A * ((A - 1.0f) + (A + 1.0f) * c);
            b2 = A * ((A + 1.0f) + (A - 1.0f) * c - beta);
            a0 = (A + 1.0f) - (A - 1.0f) * c + beta;
            a1 = 2.0f * ((A - 1.0f) - (A + 1.0f) * c);
            a2 = (A + 1.0f) - (A - 1.0f) * c - beta;
            break;
        case 5: // Notch
            b0 = 1.0f;
            b1 = -2.0f * c;
            b2 = 1.0f;
            a0 = 1.0f + alpha;
            a1 = -2.0f * c;
            a2 = 1.0f - alpha;
            break;
        case 6: // BandPass
        default: // an unknown type falls back to the band-pass
            // The gain at the centre is 1 whatever alpha is, and A goes unread, so a band's gain
            // setting has no effect on this type.
            b0 = alpha;
            b1 = 0.0f;
            b2 = -alpha;
            a0 = 1.0f + alpha;
            a1 = -2.0f * c;
            a2 = 1.0f - alpha;
            break;
    }

    return { b0, b1, b2, a0, a1, a2 };
}
