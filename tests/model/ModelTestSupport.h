// Shared helpers of the model tests: a string table of the model's own texts,
// a recorder of the application services, a temporary working directory
// holding newsrc, and the invariant checker run on every tree.
#pragma once

#include "model/FolderManager.h"
#include "platform/core/appservices.h"
#include "tests/support/ServiceRecorder.h"
#include "tests/support/TempCurrentDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class CHierListItem;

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

    CServiceRecorder m_recorder;

private:
    std::unique_ptr<CTempCurrentDirectory> m_pDir;
};

// Lines joined with line feeds, each ended by one.
std::string Lines(const std::vector<std::string>& lines);
