/*
 * Exercises a Trap, which runs numbered steps and, when one raises a vb::Error, decides whether to
 * abort, retry or go on. The decision comes from the reporter passed in, unless the number was
 * registered beforehand with ignore or on. ScriptedReporter stands in for the user's answers, and
 * Routine supplies steps that record what ran.
 */
#include "vb/trap.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Report
{
    QString location;
    int number;
    int line;
};

// A reporter that gives the scripted answers in turn and records what it was shown.
struct ScriptedReporter
{
    std::vector<int> answers;
    std::vector<Report> seen;

    // The handler captures this, so the reporter must outlive the trap and must not be moved after
    // the call.
    vb::Trap::Handler handler()
    {
        return [this](const QString& location, const vb::Error& error, int line) {
            seen.push_back({location, error.number(), line});
            // The entry was just added, so size() - 1 is the index of this question. at throws if
            // more questions come than answers were scripted.
            const int answer = answers.at(seen.size() - 1);
            return answer;
        };
    }
};

// Three steps; step 20 fails the first `failures` times it runs.
struct Routine
{
    int failures = 1;
    std::vector<int> ran;
    bool exitRan = false;

    void run(vb::Trap& trap)
    {
        trap.step(10, [&] { ran.push_back(10); });
        trap.step(20, [&] {
            ran.push_back(20);
            // The count drops on every run: with failures at 1 the first run raises, the second
            // finds 0 and goes on to record 21, which marks a completed step.
            if (failures-- > 0)
                vb::raise(3021);
            ran.push_back(21);
        });
        trap.step(30, [&] { ran.push_back(30); });
        // Stands outside any step, so it runs even after an abort.
        exitRan = true;
    }
};

TEST(Trap, AnswersDecideWhereTheRoutineGoesOn)
{
    // ran lists the expected marks in order. For retry, 20 appears twice and 21 once, because the
    // first attempt stopped at the error.
    const struct
    {
        const char* name;
        std::vector<int> answers;
        std::vector<int> ran;
        bool aborted;
    } cases[] = {
        {"abort leaves for the exit steps", {vb::Trap::Abort}, {10, 20}, true},
        {"retry runs the step again", {vb::Trap::Retry}, {10, 20, 20, 21, 30}, false},
        {"ignore goes on with the next step", {vb::Trap::Ignore}, {10, 20, 30}, false},
        {"an unknown answer aborts", {2}, {10, 20}, true},
    };
    for (const auto& c : cases) {
        ScriptedReporter reporter{c.answers, {}};
        vb::Trap trap(QStringLiteral("Kelodge:iCheckMoney"), reporter.handler());
        Routine routine;
        routine.run(trap);
        EXPECT_EQ(routine.ran, c.ran) << c.name;
        EXPECT_TRUE(routine.exitRan) << c.name;
        EXPECT_EQ(trap.aborted(), c.aborted) << c.name;
        ASSERT_EQ(reporter.seen.size(), 1u) << c.name;
        EXPECT_EQ(reporter.seen[0].location, QStringLiteral("Kelodge:iCheckMoney"));
        EXPECT_EQ(reporter.seen[0].number, 3021);
        EXPECT_EQ(reporter.seen[0].line, 20);
    }
}

TEST(Trap, RetryAsksAgainWhileTheStepKeepsFailing)
{
    ScriptedReporter reporter{{vb::Trap::Retry, vb::Trap::Retry, vb::Trap::Abort}, {}};
    vb::Trap trap(QString(), reporter.handler());
    Routine routine;
    // The step would fail five times, but the third answer is Abort, so it runs three times and
    // step 30 not at all.
    routine.failures = 5;
    routine.run(trap);
    EXPECT_EQ(routine.ran, (std::vector<int>{10, 20, 20, 20}));
    EXPECT_EQ(reporter.seen.size(), 3u);
    EXPECT_EQ(trap.lastErrorLine(), 20);
}

TEST(Trap, OwnNumbersAreHandledWithoutTheReporter)
{
    ScriptedReporter reporter{{}, {}};
    vb::Trap trap(QStringLiteral("Kelodge:iCheckDate"), reporter.handler());
    // Errors 91 and 3265 are passed over and the next step runs; 20526 goes to its own handler,
    // whose Abort keeps step 4 from running. Step 1 raises before recording anything, which leaves
    // 2 and 3.
    trap.ignore({91, 3265});
    int own = 0;
    trap.on(20526, [&](const vb::Error&) {
        ++own;
        return int(vb::Trap::Abort);
    });
    std::vector<int> ran;
    trap.step(1, [&] { vb::raise(91); });
    trap.step(2, [&] {
        ran.push_back(2);
        vb::raise(3265);
    });
    trap.step(3, [&] {
        ran.push_back(3);
        vb::raise(20526);
    });
    trap.step(4, [&] { ran.push_back(4); });
    EXPECT_EQ(ran, (std::vector<int>{2, 3}));
    EXPECT_EQ(own, 1);
    EXPECT_TRUE(reporter.seen.empty());
}

TEST(Trap, LeaveSkipsTheRemainingSteps)
{
    vb::Trap trap(QString(), nullptr);
    std::vector<int> ran;
    // A step that calls leave still counts as run and returns true; the following one is skipped
    // and returns false. Leaving is not aborting.
    EXPECT_TRUE(trap.step(1, [&] {
        ran.push_back(1);
        trap.leave();
    }));
    EXPECT_FALSE(trap.step(2, [&] { ran.push_back(2); }));
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_FALSE(trap.aborted());
}

TEST(Trap, OtherExceptionsAndErrorsOutsideStepsAreNotTrapped)
{
    // The handler would answer Ignore, so the exception gets out only if the trap does not catch
    // types other than its own.
    vb::Trap trap(QString(), [](const QString&, const vb::Error&, int) { return int(vb::Trap::Ignore); });
    EXPECT_THROW(trap.step(1, [] { throw std::runtime_error("not ours"); }), std::runtime_error);
}

} // namespace
