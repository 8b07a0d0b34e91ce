// Shared helpers of the model tests: a string table of the model's own texts,
// a recorder of the application services, a temporary working directory
// holding newsrc, and the invariant checker run on every tree.
#pragma once

#include "model/FolderManager.h"
#include "platform/core/appservices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class CHierListItem;

// One call on the application services, in the order made.
struct ServiceCall {
    enum Kind { Text, Percent, Begin, End, Box } kind;
    std::string text; // status or message box text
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

    std::vector<ServiceCall> m_calls;

    std::vector<std::string> StatusTexts() const;
    std::vector<int> Percents() const;
    std::vector<std::string> Boxes() const;
};

// The checker: child chains end, levels grow by one from parent to child (the
// root's children share one level), siblings below the top folders stand in
// strictly ascending lstrcmp order of the component each was inserted under
// (folding appends ".rest" to it), a node without children reports none, and
// a folder shows the filled picture whenever one of its children does. The
// folders at the top keep their flag clear. Returns the violations found.
// Without bCheckOrder the order of siblings is not checked: later searches
// add fresh chains beside names that folding made, which sort elsewhere.
std::string CheckTreeInvariants(CHierListItem* pRoot, bool bCheckOrder = true);

// Installs the string table and the recorder, and runs each test in a fresh
// temporary directory that becomes the current one.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes newsrc in the temporary directory, byte for byte.
    void WriteNewsrc(const std::string& bytes);
    // Constructs the manager as start-up does, checks the invariants on its
    // tree and returns it.
    std::unique_ptr<CFolderManager> Load();
    std::string Outline(const CFolderManager& manager) const;

    std::string m_strDir;
    CServiceRecorder m_recorder;

private:
    std::string m_strOldDir;
};

// Lines joined with line feeds, each ended by one.
std::string Lines(const std::vector<std::string>& lines);
