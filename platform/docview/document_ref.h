#pragma once
// DocumentRef<Doc>: a pointer to a document that someone else owns, which
// becomes null when the document closes, so no binder ever keeps a dangling
// pointer. It reads as a plain pointer (Doc*, ->, test for null); copies
// subscribe on their own.
#include "document.h"

#include <functional>
#include <utility>

template <class Doc>
class DocumentRef final : private DocumentClosingListener {
public:
    DocumentRef() = default;
    DocumentRef(Doc* doc) { reset(doc); }
    DocumentRef(const DocumentRef& other) : DocumentRef(other.get()) {}
    DocumentRef& operator=(const DocumentRef& other)
    {
        reset(other.get());
        return *this;
    }
    DocumentRef& operator=(Doc* doc)
    {
        reset(doc);
        return *this;
    }
    ~DocumentRef() { release(); }

    // Doc must be a complete type where a document is set; letting go needs only CDocument.
    void reset(Doc* doc)
    {
        release();
        if (!doc)
            return;
        m_doc = doc;
        m_base = doc;
        m_base->AddClosingListener(this);
    }
    void release()
    {
        if (m_base)
            m_base->RemoveClosingListener(this);
        m_doc = nullptr;
        m_base = nullptr;
    }

    Doc* get() const { return m_doc; }
    operator Doc*() const { return m_doc; }
    Doc* operator->() const { return m_doc; }

    // Runs when the document closes, after this pointer has become null
    // (not copied with the pointer).
    void SetOnClosing(std::function<void()> onClosing) { m_onClosing = std::move(onClosing); }

private:
    void OnDocumentClosing(CDocument&) override
    {
        m_doc = nullptr;
        m_base = nullptr;
        if (m_onClosing)
            m_onClosing();
    }

    Doc* m_doc = nullptr;
    CDocument* m_base = nullptr;
    std::function<void()> m_onClosing;
};
