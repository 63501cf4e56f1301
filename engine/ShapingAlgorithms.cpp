#include "engine/PluginProcessor.h"

float RURoruduzAudioProcessor::applyClippingInst (float x, float threshold, ClipAlgorithm algorithm) const noexcept
{
    if (algorithm == ClipAlgorithm::userCurve)
        return threshold * lut::lookupActive (userLUT, userLUTActive, x / shaping::effectiveThreshold (threshold));

    if (algorithm == ClipAlgorithm::audioSample && sampleLoaded.load (std::memory_order_acquire))
        return threshold * lut::lookupActive (sampleLUT, sampleLUTActive, x / shaping::effectiveThreshold (threshold));

    // The block table holds hardClip for the sample slot and for every value outside 1 to 26.
    return shaping::blockShaperFor ((int) algorithm) (x, threshold);
}
