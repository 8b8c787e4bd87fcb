#pragma once
// ZSinkDialog: a dialog that hosts components. It owns an IAuxSink that the
// components it connects to call back: texts for a window are posted as
// WM_AUXTEXT events, questions for texts, version and folders are answered
// by the dialog. Every connection is undone when the dialog goes, and a
// component still holding the sink afterwards is answered without it.
#include "com_advise.h"
#include "com_ptr.h"
#include "dialog.h"

#include <list>
#include <mutex>
#include <string>

struct IAuxSink;

namespace quoteserv {

class ZSinkDialog : public ZDialog {
public:
    ZSinkDialog(unsigned templateId, QWidget* owner);
    ~ZSinkDialog() override;

    // Connects the sink to the component's IAuxSink connection point; a
    // component without one is silently not connected. Thread-safe.
    void AdviseSink(IUnknown* component);
    IAuxSink* Sink() const;

    // IAuxSink::GetInfo: 0 a text of the current resources ("Text %ld
    // unknown" when there is none), 1 GetVersion, 2 GetDirectory, 3
    // GetVersionDate, 4 GetInfoList; other kinds leave the buffer alone.
    void GetInfo(int kind, int id, char* buffer, int size);

    virtual int GetVersion() const = 0;
    virtual int GetVersionDate() const = 0;
    virtual std::string GetDirectory(int id) const = 0;
    virtual void GetInfoList(int id, char* buffer);

private:
    class ZImpIAuxSink;
    ZImpIAuxSink* m_sink;
    std::mutex m_adviseMutex;
    std::list<ZAdvise> m_connections;
};

} // namespace quoteserv
