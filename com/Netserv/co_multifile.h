#pragma once
// The download-job object (class "Vendrel.ComMultifile"): IFcb over a list
// of numbered jobs in ascending order, each run on its own worker thread.
#include "com_object.h"
#include "fcb_job.h"
#include "netserv_interfaces.h"

#include <map>
#include <memory>

class CoMultifile final : public ZComObject {
public:
    CoMultifile(IUnknown* outer, ZComModule* module) : ZComObject(outer, module), m_fcb(this, ControllingUnknown()) {}

private:
    // Running jobs are asked to stop; each ends on its own thread.
    ~CoMultifile() override;

    IUnknown* FindInterface(REFIID iid) override;

    class ZImpIFcb : public ZImpInterface<IFcb> {
    public:
        ZImpIFcb(CoMultifile* owner, IUnknown* controlling) : ZImpInterface(controlling), m_owner(owner) {}
        HRESULT Create(int* job, const char* url, const char* file, short method) override;
        HRESULT Remove(int job) override;
        HRESULT Start(int job) override;
        HRESULT Stop(int job) override;
        HRESULT Query(int job, std::string* status, std::string* error, int* read, int* total, int* statusCode,
                      short* result) override;

    private:
        CoMultifile* m_owner;
    };

    ZFcbJob* Find(int number);

    std::map<int, std::shared_ptr<ZFcbJob>> m_jobs;
    ZImpIFcb m_fcb;
};
