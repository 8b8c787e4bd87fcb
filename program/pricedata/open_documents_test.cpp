/*
 * Checks that open documents are found by exact class name and come back grouped by template.
 * Small document and template classes serve as test doubles: each template's factory gives its
 * documents the class name the template was built with.
 */
#include "open_documents.h"

#include "doc_template.h"
#include "document.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class TestDocument : public CDocument {
public:
    explicit TestDocument(const char* className) : m_className(className) {}
    const char* GetRuntimeClassName() const override { return m_className; }

private:
    // Only the pointer is kept, so the text must outlive the document; the test passes string
    // literals.
    const char* m_className;
};

class TestTemplate : public CDocTemplate {
public:
    TestTemplate(unsigned id, const char* className)
        : CDocTemplate(id, "\nDoc\n", [className] { return std::make_unique<TestDocument>(className); })
    {
    }
    // Both arguments are ignored and each call makes another document, so one template can have
    // several open under the same empty path.
    CDocument* OpenDocumentFile(const std::string&, bool) override { return CreateNewDocument(); }
};

TEST(OpenDocumentsTest, ByRunTimeClassInTemplateOrder)
{
    TestTemplate portfolios(10131, "CPfDoc");
    TestTemplate prices(10129, "CQuorinDoc");
    // Listed in the opposite order to their construction, so that the last checks can tell list
    // order from creation order.
    const std::vector<CDocTemplate*> templates{&prices, &portfolios};
    auto none = GetOpenDocuments(templates, "CPfDoc");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetSize(), 0);

    CDocument* firstPortfolio = portfolios.OpenDocumentFile("", false);
    CDocument* price = prices.OpenDocumentFile("", false);
    CDocument* secondPortfolio = portfolios.OpenDocumentFile("", false);
    auto found = GetOpenDocuments(templates, "CPfDoc");
    ASSERT_EQ(found->GetSize(), 2);
    EXPECT_EQ(found->GetAt(0), firstPortfolio);
    EXPECT_EQ(found->GetAt(1), secondPortfolio);
    EXPECT_EQ(GetOpenDocuments(templates, "cpfdoc")->GetSize(), 0); // exact, case-sensitive

    auto all = GetOpenDocuments(templates, nullptr);
    ASSERT_EQ(all->GetSize(), 3);
    EXPECT_EQ(all->GetAt(0), price); // grouped by template, in template order
    EXPECT_EQ(all->GetAt(1), firstPortfolio);
}

} // namespace
