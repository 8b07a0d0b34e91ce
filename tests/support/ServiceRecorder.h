// A recorder of the application services: installed in place of the
// application, it writes down every status text, progress step, long
// operation and message box in the order made, and answers each message box
// with its default button (or with the answer a test sets).
#pragma once

#include "platform/core/appservices.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// One call on the application services, in the order made. A Mark is a note
// of the test's own, put among the calls to show where they came.
struct ServiceCall {
    enum Kind { Text, Percent, Begin, End, Box, Mark } kind;
    std::string text; // status or message box text, or the mark
    int value = 0;    // percentage, repaint flag or box style

    bool operator==(const ServiceCall&) const = default;
};
std::ostream& operator<<(std::ostream& os, const ServiceCall& call);

class CServiceRecorder : public IAppServices {
public:
    void SetStatusText(LPCSTR lpszText, BOOL bUpdateNow) override;
    void SetPercent(int nPercent) override;
    void BeginLongOperation() override;
    void EndLongOperation() override;
    int MessageBox(LPCSTR lpszText, UINT nType) override;

    void Mark(const std::string& text);

    std::vector<ServiceCall> m_calls;
    // The button every message box answers with; unset, its default button.
    std::optional<int> m_nAnswer;

    std::vector<std::string> StatusTexts() const;
    std::vector<int> Percents() const;
    std::vector<std::string> Boxes() const;
    // The begin and end of the long operations only: "begin", "end".
    std::vector<std::string> LongOperations() const;
    // Every call as one line: "status <text>" (" now" when repainted at
    // once), "percent <n>", "begin", "end", "box <text> <style>", a mark's text.
    std::vector<std::string> Events() const;
};
