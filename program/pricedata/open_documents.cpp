/*
 * Walks the documents of each template and collects those whose class name matches. The array is a
 * snapshot of plain pointers: documents opened later do not appear in it.
 */
#include "open_documents.h"

#include "doc_template.h"
#include "document.h"

#include <cstring>

std::unique_ptr<ZArray<CDocument*>> GetOpenDocuments(const std::vector<CDocTemplate*>& templates,
                                                     const char* className)
{
    auto documents = std::make_unique<ZArray<CDocument*>>();
    for (const CDocTemplate* docTemplate : templates) {
        for (CDocument* document : docTemplate->GetDocuments()) {
            if (!className || std::strcmp(className, document->GetRuntimeClassName()) == 0)
                documents->Add(document);
        }
    }
    return documents;
}
