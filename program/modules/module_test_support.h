/*
 * Gives a test its surroundings first and its tree second: SetUp prepares calendar, settings,
 * folder and host, after which NewDoc, Add and Child make documents and reach their nodes. The
 * byte helpers take a document or file as a whole, for exact comparison. RecordingDocumentHost
 * stands apart from the fixture and replaces the current host for as long as an instance lives.
 */
#pragma once
// Fixtures of the module tests: a price document bound through the test host,
// a fresh data folder with the test plug-ins as the strategy folder, the
// messages shown meanwhile, and helpers to build trees.
#include "archive.h"
#include "message_box.h"
#include "module_doc.h"
#include "module_file.h"
#include "pf_doc_test_support.h"
#include "portfolio_fixture.h"
#include "profile.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "test_calendar.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace module_testing {

using pricedata_testing::MakeDate;

// Gives "<plug-in folder>/sy_test_scripted.sy|A|<script>" for the letter A, the path, letter and
// specification form that the totals transfer also composes.
inline std::string ScriptedDescriptor(char letter, const std::string& script)
{
    return std::string(SY_TEST_PLUGIN_DIR) + "/sy_test_scripted.sy|" + letter + "|" + script;
}

inline std::vector<std::uint8_t> Bytes(const ZModuleDoc& doc)
{
    Archive out;
    // Serialize is a non-const member, so a const document needs the cast.
    const_cast<ZModuleDoc&>(doc).Serialize(out);
    return out.bytes();
}

inline std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty vector, just like an empty file.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    // The temporary stream closes at the end of the statement, so the file can be read back as
    // soon as the function returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// What the application shows of a failed open.
class RecordingDocumentHost : public DocumentHost {
public:
    // The previous host is read before this one is set and comes back in the destructor, so nested
    // instances must end in reverse order.
    RecordingDocumentHost() : m_previous(GetDocumentHost()) { SetDocumentHost(this); }
    ~RecordingDocumentHost() override { SetDocumentHost(m_previous); }
    void AddToRecentFileList(const std::string&) override {}
    SaveAnswer AskToSave(const std::string& question) override
    {
        questions.push_back(question);
        return answer;
    }
    std::string PromptSavePath(CDocument&) override { return savePath; }
    void ReportError(const std::string& message) override { errors.push_back(message); }

    std::vector<std::string> errors;
    std::vector<std::string> questions;
    SaveAnswer answer = SaveAnswer::No;
    std::string savePath;

private:
    DocumentHost* m_previous;
};

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pricedata_testing::InitTestCalendar();
        quorin::testing::freshSettings();
        dataDir = quorin::testing::makeTempDir("mdl");
        WriteProfileString("Data", "Directory", dataDir.c_str());
        WriteProfileString("Strategy", "Loc", SY_TEST_PLUGIN_DIR);
        host.dataDirectory = dataDir.string();
        host.priceDocuments = {&prices};
        // A default only: a test that needs a fixed day sets the working date again afterwards.
        GetQuorinDocHost().SetWorkingDate(ZCalendar::Today());
    }

    // A document bound to the test's prices, with a new tree.
    std::unique_ptr<ZModuleDoc> NewDoc()
    {
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        auto doc = std::make_unique<ZModuleDoc>();
        EXPECT_TRUE(doc->OnNewDocument());
        return doc;
    }

    template <class Node>
    Node* Add(ZModule* parent, const std::string& name)
    {
        // The name is set before the parent takes ownership. The returned pointer is borrowed, and
        // the cast relies on AddChild returning the node it was given.
        auto node = std::make_unique<Node>();
        node->SetProperty(module_props::kName, name);
        return static_cast<Node*>(parent->AddChild(std::move(node)));
    }

    // Looks only at direct children and returns the first of the type, or null.
    ZModule* Child(const ZModule* parent, std::int32_t type) const
    {
        for (const auto& child : parent->GetChildren())
            if (child->Type() == type)
                return child.get();
        return nullptr;
    }

    MessageCapture messages{1};
    CQuorinDoc prices;
    // Declared after prices and so destroyed before it, because the host holds a pointer to
    // prices.
    pf_doc_testing::TestPfHost host;
    std::filesystem::path dataDir;
};

}  // namespace module_testing
