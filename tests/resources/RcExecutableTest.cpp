// pelix-rc as the build runs it: exit status, message form and output.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

// Runs the resource compiler as a separate process through a shell and checks its exit status, its
// printed text and the files it writes. RunCompiler gathers the first two into a RunResult, while
// the tests read the files from the scratch folder themselves. Paths go to the shell between
// single quotes, so a space in one is fine but a single quote would end the argument early.
struct RunResult {
    int status;
    std::string output;
};

RunResult RunCompiler(const std::string& args) {
    std::string command = std::string("'") + PELIX_RC_EXECUTABLE + "' " + args + " 2>&1";
    RunResult run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buf[512];
    // Drains the pipe until fread returns 0; closing it earlier would cut the text short and could
    // end the child with a broken pipe.
    while (size_t n = fread(buf, 1, sizeof buf, pipe))
        run.output.append(buf, n);
    int status = pclose(pipe);
    // pclose returns a wait status, which must be unpacked to get the exit code. -1 stands for an
    // abnormal end, and also for a pipe that never opened.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Fixture(const char* name) {
    return std::string(PELIX_RC_FIXTURES) + "/" + name;
}

TEST(RcExecutable, SyntaxErrorPrintsFileAndLineAndFails) {
    std::string out = std::string(PELIX_RC_SCRATCH) + "/syntax_error.cpp";
    // Clears the file of an earlier run, which would make the last check fail.
    std::remove(out.c_str());
    RunResult run = RunCompiler("'" + Fixture("syntax_error.rc") + "' '" + out + "'");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("syntax_error.rc:6: "), std::string::npos) << run.output;
    EXPECT_FALSE(std::ifstream(out).good()) << "no output is left behind on failure";
}

TEST(RcExecutable, WritesTablesAndDependencies) {
    std::string script = std::string(PELIX_RC_SCRATCH) + "/good.rc";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the compiler reads the script.
    std::ofstream(script) << "#include \"ids.h\"\n5 BITMAP \"" << Fixture("tiny3x2.xpm")
                          << "\"\nSTRINGTABLE { ID_FIRST \"x\" }\n";
    std::string out = std::string(PELIX_RC_SCRATCH) + "/good.cpp";
    std::string dep = std::string(PELIX_RC_SCRATCH) + "/good.d";
    RunResult run = RunCompiler("'" + script + "' '" + out + "' -I '" + PELIX_RC_FIXTURES +
                                "' --depfile '" + dep + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    std::stringstream cpp, d;
    cpp << std::ifstream(out).rdbuf();
    d << std::ifstream(dep).rdbuf();
    EXPECT_NE(cpp.str().find("AfxSetResourceTables(&s_tables)"), std::string::npos);
    // The one external name: the function the program's start calls.
    EXPECT_NE(cpp.str().find("\nvoid AfxRegisterResources() {"), std::string::npos) << cpp.str();
    // The script never gives ID_FIRST a value, so the 16 shows that ids.h was found through -I and
    // expanded.
    EXPECT_NE(cpp.str().find("{16, \"x\"}"), std::string::npos) << cpp.str();
    EXPECT_NE(d.str().find("ids.h"), std::string::npos) << d.str();
    EXPECT_NE(d.str().find("tiny3x2.xpm"), std::string::npos) << d.str();
}

TEST(RcExecutable, WrongArgumentsPrintUsage) {
    RunResult run = RunCompiler("only-one-argument");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("usage"), std::string::npos);
}

} // namespace
