// Sending, posting and peeking: order, filters, registered messages.
#include "RecorderWnd.h"

#include <gtest/gtest.h>

#include <QCursor>

#include <chrono>
#include <thread>

namespace {

// Sends, posts and peeks messages on recorder windows, then compares what the windows logged, or
// what a peek handed out, with the expected order. A posted message rests in the queue until
// ProcessEvents dispatches it or a removing peek takes it out, so each test picks the moment at
// which the queue may run.
constexpr UINT WM_FIRST = WM_USER + 1;
constexpr UINT WM_POSTED = WM_USER + 2;
constexpr UINT WM_SENT = WM_USER + 3;

class CChainWnd : public CRecorderWnd {
public:
    LRESULT OnFirst(WPARAM, LPARAM) {
        // The post has to come before the send: only then does WM_SENT ahead of WM_POSTED in the
        // log show that sending bypasses the queue.
        PostMessage(WM_POSTED);
        SendMessage(WM_SENT);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// WM_SENT and WM_POSTED have no entry here; the recorder logs them all the same.
BEGIN_MESSAGE_MAP(CChainWnd, CRecorderWnd)
ON_MESSAGE(WM_FIRST, OnFirst)
END_MESSAGE_MAP()

std::vector<UINT> UserMessages(const std::vector<RecordedMessage>& log) {
    std::vector<UINT> out;
    // Stops short of 0xC000, where registered numbers begin, and drops the system messages that
    // creating a window brings. Order and duplicates are kept, since the tests compare whole
    // sequences.
    for (const auto& m : log)
        if (m.message >= WM_USER && m.message < 0xC000)
            out.push_back(m.message);
    return out;
}

TEST(CoreMessages, SentRunsAtOncePostedWaitsForTheLoop) {
    CChainWnd wnd;
    ASSERT_TRUE(wnd.CreateTop(50, 50));
    wnd.SendMessage(WM_FIRST);
    EXPECT_EQ(UserMessages(wnd.Log()), (std::vector<UINT>{WM_FIRST, WM_SENT}));
    ProcessEvents();
    EXPECT_EQ(UserMessages(wnd.Log()), (std::vector<UINT>{WM_FIRST, WM_SENT, WM_POSTED}));
}

TEST(CoreMessages, PostedMessagesToAGoneWindowAreDropped) {
    CRecorderWnd keep;
    ASSERT_TRUE(keep.CreateTop(50, 50));
    HWND hGone;
    {
        CRecorderWnd gone;
        ASSERT_TRUE(gone.CreateTop(50, 50));
        // Saved because the object holding the handle ends with this block, while its message is
        // still queued.
        hGone = gone.m_hWnd;
        gone.PostMessage(WM_POSTED);
    }
    keep.PostMessage(WM_POSTED);
    // A post to a dead handle fails at once, whereas the one above was accepted and has to vanish
    // from the queue later.
    EXPECT_FALSE(::PostMessage(hGone, WM_POSTED, 0, 0));
    ProcessEvents();
    EXPECT_EQ(keep.Count(WM_POSTED), 1);
    MSG msg;
    EXPECT_FALSE(::PeekMessage(&msg, nullptr, WM_POSTED, WM_POSTED, PM_REMOVE));
}

TEST(CoreMessages, PeekRemovesOnlyTheWindowsMessagesInTheRange) {
    CRecorderWnd a, b;
    ASSERT_TRUE(a.CreateTop(50, 50));
    ASSERT_TRUE(b.CreateTop(50, 50));
    // The wParam values 1 to 5 serve as serial numbers, so the results below tell exactly which
    // posts they came from.
    a.PostMessage(WM_USER + 10, 1);
    a.PostMessage(WM_SETMESSAGESTRING, 2);
    b.PostMessage(WM_SETMESSAGESTRING, 3);
    a.PostMessage(WM_USER + 11, 4);
    a.PostMessage(WM_SETMESSAGESTRING, 5);

    MSG msg;
    ASSERT_TRUE(
        ::PeekMessage(&msg, a.m_hWnd, WM_SETMESSAGESTRING, WM_SETMESSAGESTRING, PM_NOREMOVE));
    // Looking with PM_NOREMOVE leaves the message queued, which is why the drain below starts with
    // 2 again.
    EXPECT_EQ(msg.wParam, 2u);
    std::vector<WPARAM> drained;
    while (::PeekMessage(&msg, a.m_hWnd, WM_SETMESSAGESTRING, WM_SETMESSAGESTRING, PM_REMOVE))
        drained.push_back(msg.wParam);
    EXPECT_EQ(drained, (std::vector<WPARAM>{2, 5}));

    // The others stay queued, in their order.
    std::vector<std::pair<HWND, WPARAM>> rest;
    // No window and the range 0 to 0 mean no filter. Message 3 has the drained number but belongs
    // to b, so it is still here.
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        rest.emplace_back(msg.hwnd, msg.wParam);
    EXPECT_EQ(rest,
              (std::vector<std::pair<HWND, WPARAM>>{{a.m_hWnd, 1}, {b.m_hWnd, 3}, {a.m_hWnd, 4}}));
    ProcessEvents();
    EXPECT_EQ(a.Count(WM_USER + 10), 0); // taken out above, never dispatched
}

TEST(CoreMessages, RegisteredNumbersAreStablePerName) {
    UINT a = RegisterWindowMessage("pelix_test_one");
    UINT b = RegisterWindowMessage("pelix_test_two");
    EXPECT_GE(a, 0xC000u);
    EXPECT_NE(a, b);
    EXPECT_EQ(RegisterWindowMessage("pelix_test_one"), a);
    // Names are compared without regard to case.
    EXPECT_EQ(RegisterWindowMessage("PELIX_TEST_ONE"), a);
}

// A posted message records where the pointer was. The posts of one stretch
// of work share one question to the display (under X a round trip each);
// once the event loop has run, where the program may have heard of a move,
// or a tenth of a second on, the next post asks again.
TEST(CoreMessages, PostedMessagesRecordThePointerOfTheirStretch) {
    CRecorderWnd wnd;
    ASSERT_TRUE(wnd.CreateTop(50, 50));
    // Takes its own message back by peeking instead of running the event loop, which would end the
    // stretch being measured.
    auto postedAt = [&](LPARAM n) {
        wnd.PostMessage(WM_POSTED, 0, n);
        MSG msg{};
        EXPECT_TRUE(::PeekMessage(&msg, nullptr, WM_POSTED, WM_POSTED, PM_REMOVE));
        EXPECT_EQ(msg.lParam, n);
        return QPoint(msg.pt.x, msg.pt.y);
    };
    QCursor::setPos(11, 22);
    ProcessEvents();
    EXPECT_EQ(postedAt(1), QPoint(11, 22));
    QCursor::setPos(33, 44);
    EXPECT_EQ(postedAt(2), QPoint(11, 22)) << "the same stretch of work";
    ProcessEvents();
    EXPECT_EQ(postedAt(3), QPoint(33, 44)) << "after the event loop";
    QCursor::setPos(55, 66);
    // The event loop is not run here, so only the elapsed time can make the next post ask again.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(postedAt(4), QPoint(55, 66)) << "after a tenth of a second";
}

TEST(CoreMessages, CurrentMessageIsTheOneBeingHandled) {
    class CProbe : public CRecorderWnd {
    public:
        MSG seen{};
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
            // Copied by value during handling, because the test looks at it only after SendMessage
            // has returned.
            if (message == WM_USER + 5)
                seen = *GetCurrentMessage();
            return CRecorderWnd::WindowProc(message, wParam, lParam);
        }
    } probe;
    ASSERT_TRUE(probe.CreateTop(20, 20));
    probe.SendMessage(WM_USER + 5, 7, 8);
    EXPECT_EQ(probe.seen.hwnd, probe.m_hWnd);
    EXPECT_EQ(probe.seen.message, WM_USER + 5);
    EXPECT_EQ(probe.seen.wParam, 7u);
    EXPECT_EQ(probe.seen.lParam, 8);
}

} // namespace
