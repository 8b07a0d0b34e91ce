// The application-services seam: default answers and a recording service.
#include "platform/core/appservices.h"
#include "platform/core/resources.h"
#include "tests/support/ServiceRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Checks calls to the global Afx functions in two states: with no services installed, and with a
// recorder installed that logs each call as text. The parameterized cases pair a message box type
// with the button expected back when nobody can be asked. The fixture installs the recorder and a
// one-string resource table before each of its tests and undoes both afterwards, since both are
// process-wide state that other tests would otherwise see.
struct AnswerCase {
    const char* name;
    UINT type;
    int answer;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on a failure instead
// of the raw bytes of the struct.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class DefaultAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(DefaultAnswer, IsTheDefaultButton) {
    EXPECT_EQ(AfxDefaultMessageBoxAnswer(GetParam().type), GetParam().answer);
    // Without services a message box answers with that button at once.
    AfxSetAppServices(nullptr);
    EXPECT_EQ(AfxMessageBox("question", GetParam().type), GetParam().answer);
}

// The default-button flag picks by position within the set: MB_YESNOCANCEL with MB_DEFBUTTON2
// gives the second button, IDNO. Icon flags share the same word and must not change the answer.
INSTANTIATE_TEST_SUITE_P(
    ButtonSets, DefaultAnswer,
    ::testing::Values(
        AnswerCase{"Ok", MB_OK, IDOK}, AnswerCase{"OkIcon", MB_OK | MB_ICONEXCLAMATION, IDOK},
        AnswerCase{"OkCancel1", MB_OKCANCEL, IDOK},
        AnswerCase{"OkCancel2", MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        AnswerCase{"AbortRetryIgnore1", MB_ABORTRETRYIGNORE, IDABORT},
        AnswerCase{"AbortRetryIgnore2", MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        AnswerCase{"AbortRetryIgnore3", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
        AnswerCase{"YesNoCancel1", MB_YESNOCANCEL, IDYES},
        AnswerCase{"YesNoCancel2", MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
        AnswerCase{"YesNoCancel3", MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONQUESTION, IDCANCEL},
        AnswerCase{"YesNo1", MB_YESNO | MB_ICONQUESTION, IDYES},
        AnswerCase{"YesNo2", MB_YESNO | MB_DEFBUTTON2, IDNO},
        AnswerCase{"RetryCancel1", MB_RETRYCANCEL, IDRETRY},
        AnswerCase{"RetryCancel2", MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL}));

namespace {
const AFX_RC_STRING kStrings[] = {{14, "There was a syntax error in the NEWSRC file."}};
// Only the first pointer and count pair is filled, so string 14 is the only resource these tables
// hold.
const AFX_RC_TABLES kTables = {kStrings, 1,       nullptr, 0,       nullptr, 0,      nullptr,
                               0,        nullptr, 0,       nullptr, 0,       nullptr};

class AppServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousTables = AfxGetResourceTables();
        AfxSetResourceTables(&kTables);
        AfxSetAppServices(&m_recorder);
    }
    void TearDown() override {
        // The recorder is a member of the fixture, so the global pointer must be cleared before
        // the fixture is destroyed.
        AfxSetAppServices(nullptr);
        AfxSetResourceTables(m_previousTables);
    }
    CServiceRecorder m_recorder;
    const AFX_RC_TABLES* m_previousTables = nullptr;
};
} // namespace

TEST_F(AppServicesTest, LongOperationBracketsItsScope) {
    m_recorder.Mark("before");
    {
        CLongOperation outer;
        m_recorder.Mark("work");
        { CLongOperation inner; }
        m_recorder.Mark("more work");
    }
    m_recorder.Mark("after");
    // The nested operation reports its own begin and end, so the log holds two pairs rather than
    // one for the outermost scope.
    EXPECT_EQ(m_recorder.Events(), (std::vector<std::string>{"before", "begin", "work", "begin",
                                                             "end", "more work", "end", "after"}));
}

TEST_F(AppServicesTest, StatusAndMessagesReachTheServices) {
    EXPECT_EQ(AfxGetAppServices(), &m_recorder);
    AfxSetStatusText("Load complete.", TRUE);
    AfxSetStatusPercent(37);
    // IDNO is no button of an MB_OK box, so getting it back below proves the answer comes from the
    // service, not from the default.
    m_recorder.m_nAnswer = IDNO;
    EXPECT_EQ(AfxMessageBox("Not supported yet", MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox(14u, MB_OK), IDNO);
    EXPECT_EQ(AfxMessageBox(99u), IDNO); // a missing string shows empty
    EXPECT_EQ(AfxMessageBox(static_cast<LPCSTR>(nullptr)), IDNO);
    // The number ending each box entry is its type, 4 for MB_YESNO; an empty text leaves two
    // spaces before it.
    EXPECT_EQ(m_recorder.Events(),
              (std::vector<std::string>{
                  "status Load complete. now", "percent 37", "box Not supported yet 4",
                  "box There was a syntax error in the NEWSRC file. 0", "box  0", "box  0"}));
}

TEST(AppServicesAbsent, CallsDoNothing) {
    AfxSetAppServices(nullptr);
    AfxSetStatusText("ignored", TRUE);
    AfxSetStatusPercent(50);
    { CLongOperation op; }
    EXPECT_EQ(AfxGetAppServices(), nullptr);
    EXPECT_EQ(AfxMessageBox(14u, MB_YESNO | MB_DEFBUTTON2), IDNO);
}
