// The audio thread and the message thread at work on one processor at the same time, as in the
// app: blocks run on one thread while the other edits the curve, loads waveshapes, moves
// parameters, reads the display values, runs and paints the editor, and restores whole states. The scripts' thread-sanitizer
// job runs these to prove the sharing race-free; here they also check what each side sees.
#include "HostHarness.h"
#include "tests/ui/editor/EditorTestAccess.h"
#include "tests/ui/views/EqOverlayTestAccess.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr double kSampleRate = 48000.0;
constexpr int kBlockSize = 256;

// Each test makes both threads do their share of work alongside each other, however slowly either
// runs; this only bounds a wait that would otherwise never end.
constexpr auto kDeadline = std::chrono::seconds (120);

// Runs blocks of noise on its own thread until stopped, checking every output block. The noise is
// made beforehand so the audio thread does nothing but process and check.
class AudioThread
{
public:
    explicit AudioThread (RURoruduzAudioProcessor& processor) : p (processor)
    {
        juce::Random random (99);
        for (auto& block : noise)
        {
            block.setSize (host::bufferChannels (p), kBlockSize);
            host::fillNoise (block, random, 1.0f);
        }
        thread = std::thread ([this] { run(); });
    }

    ~AudioThread() { stop(); }

    void stop()
    {
        stopping.store (true);
        if (thread.joinable())
            thread.join();
    }

    int blocksProcessed() const { return blocks.load(); }

    // Waits until the thread has processed `count` blocks since it started.
    bool waitForBlocks (int count) const
    {
        const auto deadline = Clock::now() + kDeadline;
        while (blocks.load() < count)
        {
            if (Clock::now() > deadline)
                return false;
            std::this_thread::yield();
        }
        return true;
    }
    std::string failure() const
    {
        const std::lock_guard<std::mutex> lock (failureLock);
        return firstFailure;
    }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (host::bufferChannels (p), kBlockSize);
        juce::MidiBuffer midi;
        const int channels = host::mainChannels (p);
        while (! stopping.load())
        {
            const auto& source = noise[(size_t) blocks.load() % std::size (noise)];
            for (int c = 0; c < buffer.getNumChannels(); ++c)
                buffer.copyFrom (c, 0, source, c, 0, kBlockSize);

            p.processBlock (buffer, midi);

            // The limiter is never automated here, so every block must be limited.
            if (auto result = host::outputIsClean (buffer, channels, true); ! result)
            {
                const std::lock_guard<std::mutex> lock (failureLock);
                if (firstFailure.empty())
                    firstFailure = "block " + std::to_string (blocks.load()) + ": " + result.message();
            }
            blocks.fetch_add (1);
        }
    }

    RURoruduzAudioProcessor& p;
    juce::AudioBuffer<float> noise[8];
    std::atomic<bool> stopping { false };
    std::atomic<int> blocks { 0 };
    mutable std::mutex failureLock;
    std::string firstFailure;
    std::thread thread;
};

void prepareStereoWithSidechain (RURoruduzAudioProcessor& p)
{
    ASSERT_TRUE (host::setBuses (p, 2, 2));
    host::loadCurveAndSample (p);
    host::applyHotPatch (p, 0, 0);
    host::prepare (p, kSampleRate, kBlockSize);
}

// A random user curve of 2 to 50 points, edited as the curve view edits it.
void editCurve (RURoruduzAudioProcessor& p, juce::Random& random)
{
    {
        const juce::ScopedLock sl (p.curveLock);
        const int n = 2 + random.nextInt (RURoruduzAudioProcessor::kMaxUserPoints - 1);
        p.userNumPoints = n;
        for (int i = 0; i < n; ++i)
        {
            p.userX[i] = -1.0f + 2.0f * (float) i / (float) (n - 1);
            p.userY[i] = 2.0f * random.nextFloat() - 1.0f;
            if (i < n - 1)
                p.userCurvature[i] = 2.0f * random.nextFloat() - 1.0f;
        }
    }
    p.rebuildUserLUT();
}

void loadRandomWaveshape (RURoruduzAudioProcessor& p, juce::Random& random)
{
    float wave[RURoruduzAudioProcessor::kLutSize];
    const float harmonic = 1.0f + (float) random.nextInt (8);
    for (int j = 0; j < RURoruduzAudioProcessor::kLutSize; ++j)
        wave[j] = std::sin (harmonic * 3.0f * lut::entryInput (j));
    p.writeSampleLUT (wave, "wave " + juce::String (harmonic));
}

// Reads every value the processor publishes, as the editor's timers and views do, and returns the
// first one outside what its readers may assume.
std::string readDisplayValues (const RURoruduzAudioProcessor& p)
{
    auto bad = [] (const char* what, float v) { return std::string (what) + " = " + std::to_string (v); };
    auto within = [] (float v, float lo, float hi) { return std::isfinite (v) && v >= lo && v <= hi; };

    const std::pair<const char*, const std::atomic<float>*> peaks[] {
        { "inPeakL", &p.inPeakL },   { "inPeakR", &p.inPeakR },   { "outPeakL", &p.outPeakL },
        { "outPeakR", &p.outPeakR }, { "scEnvelope", &p.scEnvelope }, { "scPeak", &p.scPeak },
    };
    for (const auto& [name, value] : peaks)
        if (const float v = value->load(); ! within (v, 0.0f, 1.0e7f))
            return bad (name, v);

    // With the limiter on, the output never passes full scale.
    for (const auto* out : { &p.outPeakL, &p.outPeakR })
        if (const float v = out->load(); v > 1.0f)
            return bad ("output peak", v);

    if (const float v = p.clipRatio.load(); ! within (v, 0.0f, 1.0f))
        return bad ("clipRatio", v);
    if (const float v = p.lfoPhase.load(); ! within (v, 0.0f, 1.0f))
        return bad ("lfoPhase", v);
    if (const float v = p.lfoRateHz.load(); ! within (v, 0.0f, 1000.0f))
        return bad ("lfoRateHz", v);
    if (const float v = p.lfoDepth.load(); ! within (v, 0.0f, 1.0f))
        return bad ("lfoDepth", v);
    (void) p.scActive.load();
    (void) p.hostPlaying.load();

    if (const int index = p.opIndex.load(); index < 0 || index > RURoruduzAudioProcessor::kOpRingSize)
        return "opIndex = " + std::to_string (index);
    for (int i = 0; i < RURoruduzAudioProcessor::kOpRingSize; ++i)
        if (! within (p.opIn[i].load(), -1.5f, 1.5f) || ! within (p.opOut[i].load(), -1.5f, 1.5f))
            return bad ("operating point", p.opIn[i].load()) + " -> " + std::to_string (p.opOut[i].load());

    for (const auto& bin : p.spectrum)
        if (const float v = bin.load(); ! within (v, 0.0f, 1.0e12f))
            return bad ("spectrum bin", v);

    if (const float v = p.autoEqFreq.load(); ! within (v, 1.0f, 100000.0f))
        return bad ("autoEqFreq", v);
    if (const float v = p.autoEqQ.load(); ! within (v, 0.0f, 100.0f))
        return bad ("autoEqQ", v);
    if (const float v = p.autoEqGainDb.load(); ! within (v, -100.0f, 100.0f))
        return bad ("autoEqGainDb", v);

    // The tables as the curve view draws them, and one shaped sample of each table algorithm.
    for (const auto* halves : { &p.userLUT, &p.sampleLUT })
    {
        const auto& active = (*halves)[lut::activeHalf (halves == &p.userLUT ? p.userLUTActive : p.sampleLUTActive)];
        for (const auto& entry : active)
            if (const float v = entry.load (std::memory_order_relaxed); ! within (v, -1.0f, 1.0f))
                return bad ("table entry", v);
    }
    (void) p.sampleLoaded.load();
    for (auto algorithm : { ClipAlgorithm::userCurve, ClipAlgorithm::audioSample })
        if (const float v = p.applyClippingInst (0.3f, 0.8f, algorithm); ! within (v, -1.5f, 1.5f))
            return bad ("applyClippingInst", v);

    return {};
}

bool runFor (Clock::time_point end) { return Clock::now() < end; }

bool pastDeadline (Clock::time_point start) { return Clock::now() > start + kDeadline; }

//==============================================================================
TEST (ThreadSafety, BlocksRunWhileTheMessageThreadEditsAndReads)
{
    RURoruduzAudioProcessor p;
    prepareStereoWithSidechain (p);

    juce::Array<juce::AudioProcessorParameter*> automatable;
    for (auto* param : p.getParameters())
        if (host::idOf (param) != "limiter")
            automatable.add (param);
    auto& algorithm = host::param (p, "algorithm");

    juce::Random random (5);
    std::string displayFailure;
    int rounds = 0;
    {
        AudioThread audio (p);
        ASSERT_TRUE (audio.waitForBlocks (1)) << "the audio thread processed no block";

        // Two seconds of edits at least, and until the message thread has made more than 100
        // rounds while the audio thread processed 50 blocks.
        const int firstBlock = audio.blocksProcessed();
        const auto start = Clock::now();
        while (runFor (start + std::chrono::seconds (2)) || rounds <= 100 || audio.blocksProcessed() - firstBlock < 50)
        {
            ASSERT_FALSE (pastDeadline (start)) << rounds << " rounds and " << audio.blocksProcessed() - firstBlock << " blocks";
            switch (rounds++ % 4)
            {
                case 0: editCurve (p, random); break;
                case 1: loadRandomWaveshape (p, random); break;
                case 2:
                    if (random.nextBool())
                        p.clearSampleLUT();
                    break;
                default:
                    for (int i = 0; i < 5; ++i)
                        host::setNormalised (*automatable[random.nextInt (automatable.size())], random.nextFloat());
                    // The two table-driven algorithms half of the time, so the tables are read while rewritten.
                    host::setNormalised (algorithm, algorithm.convertTo0to1 (
                                                        (float) (random.nextBool() ? 11 + random.nextInt (2)
                                                                                   : random.nextInt (shaping::kNumAlgorithms))));
                    break;
            }

            if (displayFailure.empty())
                displayFailure = readDisplayValues (p);
        }
        audio.stop();
        EXPECT_EQ (audio.failure(), "");
    }
    EXPECT_EQ (displayFailure, "");
}

// The app's case: the editor's timers and paint routines read what the blocks publish, while the
// user moves parameters and the curve.
TEST (ThreadSafety, EditorTimersAndPaintingRunWhileBlocksRun)
{
    RURoruduzAudioProcessor p;
    prepareStereoWithSidechain (p);
    EditorHarness harness (p);
    auto& editor = harness.open();

    juce::Random random (11);
    int frames = 0;
    {
        AudioThread audio (p);
        ASSERT_TRUE (audio.waitForBlocks (1)) << "the audio thread processed no block";

        // Each frame ticks the editor's three timers, as their 33 ms intervals would, so every
        // frame reads what the blocks published. A second and a half of frames at least, and until
        // 10 frames have run while the audio thread processed 50 blocks.
        const int firstBlock = audio.blocksProcessed();
        const auto start = Clock::now();
        while (runFor (start + std::chrono::milliseconds (1500)) || frames < 10 || audio.blocksProcessed() - firstBlock < 50)
        {
            ASSERT_FALSE (pastDeadline (start)) << frames << " frames and " << audio.blocksProcessed() - firstBlock << " blocks";
            editor.timerCallback();
            EditorTestAccess::transferCurve (editor).timerCallback();
            EqOverlayTestAccess::tick (EditorTestAccess::eqOverlay (editor));
            testutils::pumpPosted();
            editCurve (p, random);
            host::setNormalised (host::param (p, "algorithm"), random.nextFloat());
            host::setNormalised (host::param (p, "drive"), random.nextFloat());
            const auto image = editor.createComponentSnapshot (editor.getLocalBounds());
            EXPECT_FALSE (image.isNull());
            ++frames;
        }
        audio.stop();
        EXPECT_EQ (audio.failure(), "");
    }
}

// A host may restore a state from any thread while its audio thread keeps processing. Every block
// stays clean, and once the restores stop the processor holds exactly the last state given.
TEST (ThreadSafety, StateRestoresOnAnotherThreadWhileBlocksRun)
{
    juce::MemoryBlock blobs[2];
    for (int i = 0; i < 2; ++i)
    {
        RURoruduzAudioProcessor source;
        juce::Random random (i + 40);
        for (auto* param : source.getParameters())
            if (host::idOf (param) != "limiter")
                host::setNormalised (*param, random.nextFloat());
        editCurve (source, random);
        if (i == 0)
            loadRandomWaveshape (source, random);
        source.getStateInformation (blobs[i]);
    }

    RURoruduzAudioProcessor p;
    prepareStereoWithSidechain (p);

    int restores = 0;
    bool timedOut = false;
    {
        AudioThread audio (p);
        ASSERT_TRUE (audio.waitForBlocks (1)) << "the audio thread processed no block";

        // A second and a half of restores at least, an even number of them, and until 20 of them
        // have run while the audio thread processed more than 10 blocks.
        const int firstBlock = audio.blocksProcessed();
        std::thread restorer ([&] {
            const auto start = Clock::now();
            while (runFor (start + std::chrono::milliseconds (1500)) || restores < 20 || restores % 2 != 0
                   || audio.blocksProcessed() - firstBlock <= 10)
            {
                if (pastDeadline (start) && restores % 2 == 0)
                {
                    timedOut = true;
                    break;
                }
                const auto& blob = blobs[restores++ % 2];
                p.setStateInformation (blob.getData(), (int) blob.getSize());
            }
        });
        restorer.join();
        audio.stop();
        EXPECT_FALSE (timedOut) << restores << " restores and " << audio.blocksProcessed() - firstBlock << " blocks";
        EXPECT_EQ (audio.failure(), "");
    }

    // The last restore was of the second blob: saving now gives it back byte for byte.
    juce::MemoryBlock saved;
    p.getStateInformation (saved);
    EXPECT_TRUE (saved == blobs[1]) << saved.getSize() << " vs " << blobs[1].getSize() << " bytes";
}
} // namespace
