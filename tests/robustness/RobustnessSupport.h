// What the robustness tests share: the model's texts, a recorder of message
// boxes, a private working directory for newsrc, and the records of a tree.
#pragma once

#include "model/FolderManager.h"
#include "platform/core/appservices.h"
#include "tests/support/ServiceRecorder.h"
#include "tests/support/TempCurrentDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Installs the texts and the recorder, and runs each test in a fresh
// temporary directory that is the current one meanwhile.
class RobustnessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void WriteNewsrc(const std::string& bytes);
    // Constructs the manager as start-up does: from newsrc, or the built-in
    // list when the directory has none.
    std::unique_ptr<CFolderManager> Load();

    CServiceRecorder m_recorder;

private:
    std::unique_ptr<CTempCurrentDirectory> m_pDir;
};

// The full names of every record below pNode, sorted.
std::vector<std::string> RecordNames(const CHierNewsGroup* pNode);
