// Test entry: sandboxes HOME, starts JUCE once for the run, and turns every JUCE assertion
// into a test failure.
#include "support/TestUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#if GRIVELLE_WINDOW_TESTS
void installLenientXErrorHandler();
#endif

namespace
{
class AssertionFailingLogger final : public juce::Logger
{
    void logMessage (const juce::String& message) override
    {
        if (message.startsWith ("JUCE Assertion failure"))
            ADD_FAILURE() << message;
    }
};
} // namespace

int main (int argc, char** argv)
{
    // Settings, documents and presets of the test run live in a throw-away home folder.
    std::string home = "/tmp/grivelle-test-home-XXXXXX";
    if (mkdtemp (home.data()) == nullptr)
        return 2;
    setenv ("HOME", home.c_str(), 1);

    ::testing::InitGoogleTest (&argc, argv);

    int result = 0;
    {
        AssertionFailingLogger logger;
        juce::Logger::setCurrentLogger (&logger);
        {
            juce::ScopedJuceInitialiser_GUI juceInit;
           #if GRIVELLE_WINDOW_TESTS
            installLenientXErrorHandler();
           #endif
            result = RUN_ALL_TESTS();
        }
        juce::Logger::setCurrentLogger (nullptr);
    }

    juce::File (home).deleteRecursively();
    return result;
}
