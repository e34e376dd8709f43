// A stop request ends a play script between two frames: inside a long wait or frame run, or between commands,
// and nothing after that point is played.
#include "app/script/ScriptRunner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/script/Script.h"
#include "platform/core/Engine.h"

namespace corvalen::app {
namespace {

struct StopCase {
    const char* name;
    const char* script;
    long long stopAtFrame;  // the stop hook answers true from this frame count on; negative: no hook
    long long frames;  // frames the run has taken when it returns
    int dumps;  // dump commands carried out
    bool stopped;
    bool quit;
};

TEST(ScriptRunnerTest, AStopEndsTheScriptWithinAFrame) {
    const StopCase cases[] = {
        {"no stop plays to the end", "wait 1\ndump\nframes 3\ndump\n", -1, 63, 2, false, false},
        {"inside a long wait", "dump\nwait 400000\ndump\n", 100, 100, 1, true, false},
        {"inside a long frame run", "frames 2\nframes 1000000000\ndump\n", 50, 50, 0, true, false},
        {"between commands", "key Space\nkey Space\nkey Space\ndump\nkey Space\n", 3, 3, 0, true, false},
        {"before the first command", "dump\nwait 1\n", 0, 0, 0, true, false},
        {"after a quit there is nothing to stop", "wait 0.5\nquit\nwait 100\n", 1000, 30, 0, false, true},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Script::Parsed parsed = Script::Parse(c.script);
        ASSERT_TRUE(parsed.Ok()) << parsed.error;
        platform::Engine engine;
        int dumps = 0;
        ScriptRunner::Hooks hooks;
        hooks.dump = [&dumps] {
            ++dumps;
            return std::string("{}");
        };
        if (c.stopAtFrame >= 0) {
            hooks.stop = [&engine, &c] { return engine.GetTime().FrameCount() >= c.stopAtFrame; };
        }
        std::FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        ScriptRunner runner(engine, hooks, out);
        EXPECT_EQ(runner.Run(parsed.commands), "");
        std::fclose(out);
        EXPECT_EQ(engine.GetTime().FrameCount(), c.frames);
        EXPECT_EQ(dumps, c.dumps);
        EXPECT_EQ(runner.Stopped(), c.stopped);
        EXPECT_EQ(runner.QuitRequested(), c.quit);
    }
}

TEST(ScriptRunnerTest, AControlNameFromTheScriptIsQuoted) {
    const Script::Parsed parsed = Script::Parse("press Ticket\x1B[2JBuy");
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    platform::Engine engine;
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ScriptRunner runner(engine, {}, out);
    EXPECT_EQ(runner.Run(parsed.commands),
              "line 1: there is no visible control named \"Ticket\\x1B[2JBuy\" (the "
              "dump's labels and the README list the control names)");
    std::fclose(out);
}

}  // namespace
}  // namespace corvalen::app
