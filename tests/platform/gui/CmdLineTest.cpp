// The program's command line: what starts the program, what ends it at once
// with which code, and what is printed where.
#include "platform/gui/cmdline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Parsed {
    AfxProgramArguments args;
    std::string out;
    std::string err;
};

Parsed Parse(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    Parsed run;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run.args = AfxParseProgramArguments(static_cast<int>(words.size()), argv.data());
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    return run;
}

} // namespace

TEST(CommandLine, StartsWithOrWithoutAFileAndEndsEarlyOnlyWhenAsked) {
    struct Case {
        std::vector<std::string> words;
        int nExitCode;
        std::string file;
    };
    const Case cases[] = {
        {{"pelix"}, -1, ""},
        {{"pelix", "my.newsrc"}, -1, "my.newsrc"},
        {{"pelix", "dir with space/newsrc"}, -1, "dir with space/newsrc"},
        // After "--" a file may have the name of an option.
        {{"pelix", "--", "--help"}, -1, "--help"},
        {{"pelix", "--help"}, 0, ""},
        {{"pelix", "-h"}, 0, ""},
        {{"pelix", "--version"}, 0, ""},
        {{"pelix", "-v"}, 0, ""},
        {{"pelix", "--no-such-option"}, 2, ""},
        {{"pelix", "-x", "my.newsrc"}, 2, ""},
        {{"pelix", "one", "two"}, 2, ""},
    };
    for (const Case& c : cases) {
        const Parsed run = Parse(c.words);
        const std::string what = c.words.size() > 1 ? c.words[1] : "(no arguments)";
        EXPECT_EQ(run.args.nExitCode, c.nExitCode) << what;
        EXPECT_EQ(std::string(static_cast<LPCSTR>(run.args.strFile)), c.file) << what;
        if (c.nExitCode == -1) {
            EXPECT_EQ(run.out, "") << what;
            EXPECT_EQ(run.err, "") << what;
        } else if (c.nExitCode == 2) {
            // The usage goes to standard error, after what was wrong.
            EXPECT_EQ(run.out, "") << what;
            EXPECT_NE(run.err.find("Usage: "), std::string::npos) << what;
            EXPECT_EQ(run.err.rfind("pelix: ", 0), 0u) << what << ": " << run.err;
        } else {
            EXPECT_EQ(run.err, "") << what;
        }
    }
}

TEST(CommandLine, HelpShowsTheUsageAndVersionTheVersionResource) {
    // (The usage line names the running program: here the test's own, since
    // its Qt application exists already; the install test sees "pelix".)
    const Parsed help = Parse({"/some/where/pelix", "--help"});
    EXPECT_EQ(help.out.rfind("Usage: ", 0), 0u) << help.out;
    EXPECT_NE(help.out.find(" [options] [FILE]\n"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--version"), std::string::npos);
    // The version block of the resources: product name and product version.
    ASSERT_EQ(std::string(static_cast<LPCSTR>(AfxGetVersionText())), "PELIX 1.0.001");
    const Parsed version = Parse({"pelix", "--version"});
    EXPECT_EQ(version.out, "PELIX 1.0.001\n");
}
