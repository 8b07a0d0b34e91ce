/*
 * Keeps the calls on the application services in one ordered list, to which the overrides and Mark
 * append. The query methods filter or format that list afresh at each call and leave it unchanged,
 * so a test may ask more than once. Nothing here empties the list, so results reach back to the
 * first call it holds.
 */
#include "tests/support/ServiceRecorder.h"

std::ostream& operator<<(std::ostream& os, const ServiceCall& call) {
    // Indexed by ServiceCall::Kind, so the names must stand in the order of the enumerators: Box
    // is 4 and prints as "box".
    static const char* const s_kinds[] = {"text", "percent", "begin", "end", "box", "mark"};
    return os << s_kinds[call.kind] << "(\"" << call.text << "\", " << call.value << ")";
}

void CServiceRecorder::SetStatusText(LPCSTR lpszText, BOOL bUpdateNow) {
    // A std::string cannot be made from a null pointer, so null text is written as "(null)". The
    // repaint flag goes into value, where Events looks for it.
    m_calls.push_back({ServiceCall::Text, lpszText ? lpszText : "(null)", bUpdateNow});
}

void CServiceRecorder::SetPercent(int nPercent) {
    // Equality compares the text as well, so the kinds without one store an empty string.
    m_calls.push_back({ServiceCall::Percent, "", nPercent});
}

void CServiceRecorder::BeginLongOperation() {
    m_calls.push_back({ServiceCall::Begin, "", 0});
}

void CServiceRecorder::EndLongOperation() {
    m_calls.push_back({ServiceCall::End, "", 0});
}

int CServiceRecorder::MessageBox(LPCSTR lpszText, UINT nType) {
    m_calls.push_back({ServiceCall::Box, lpszText ? lpszText : "(null)", static_cast<int>(nType)});
    // An answer of 0 still counts as set, because the optional is tested and not its number.
    return m_nAnswer ? *m_nAnswer : AfxDefaultMessageBoxAnswer(nType);
}

void CServiceRecorder::Mark(const std::string& text) {
    m_calls.push_back({ServiceCall::Mark, text, 0});
}

std::vector<std::string> CServiceRecorder::StatusTexts() const {
    std::vector<std::string> texts;
    for (const ServiceCall& call : m_calls)
        if (call.kind == ServiceCall::Text)
            texts.push_back(call.text);
    return texts;
}

std::vector<int> CServiceRecorder::Percents() const {
    std::vector<int> values;
    for (const ServiceCall& call : m_calls)
        if (call.kind == ServiceCall::Percent)
            values.push_back(call.value);
    return values;
}

std::vector<std::string> CServiceRecorder::Boxes() const {
    std::vector<std::string> texts;
    for (const ServiceCall& call : m_calls)
        if (call.kind == ServiceCall::Box)
            texts.push_back(call.text);
    return texts;
}

std::vector<std::string> CServiceRecorder::LongOperations() const {
    std::vector<std::string> events;
    for (const ServiceCall& call : m_calls)
        if (call.kind == ServiceCall::Begin || call.kind == ServiceCall::End)
            events.push_back(call.kind == ServiceCall::Begin ? "begin" : "end");
    return events;
}

std::vector<std::string> CServiceRecorder::Events() const {
    std::vector<std::string> events;
    for (const ServiceCall& call : m_calls) {
        switch (call.kind) {
        case ServiceCall::Text:
            // Text "Ready" with value 1 becomes "status Ready now"; with 0 it is "status Ready".
            events.push_back("status " + call.text + (call.value ? " now" : ""));
            break;
        case ServiceCall::Percent:
            events.push_back("percent " + std::to_string(call.value));
            break;
        case ServiceCall::Begin:
            events.push_back("begin");
            break;
        case ServiceCall::End:
            events.push_back("end");
            break;
        case ServiceCall::Box:
            events.push_back("box " + call.text + " " + std::to_string(call.value));
            break;
        case ServiceCall::Mark:
            events.push_back(call.text);
            break;
        }
    }
    return events;
}
