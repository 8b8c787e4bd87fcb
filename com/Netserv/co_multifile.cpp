/*
 * Keeps numbered download jobs and applies each IFcb call to one of them. Create hands out the
 * number that the later calls must give; Find turns it into a job or null, and null is answered
 * with NETSERV_E_NOJOB.
 */
#include "co_multifile.h"

#include "boundary_guard.h"
#include "http_transfer.h"

CoMultifile::~CoMultifile()
{
    // The stop request has to go out here, while the jobs can still be reached through the map.
    for (auto& [number, job] : m_jobs)
        job->Stop();
}

IUnknown* CoMultifile::FindInterface(REFIID iid)
{
    if (iid == IID_IFcb)
        return &m_fcb;
    return ZComObject::FindInterface(iid);
}

ZFcbJob* CoMultifile::Find(int number)
{
    const auto it = m_jobs.find(number);
    // The pointer is borrowed from the map, so it must not be used after the job's entry is
    // erased.
    return it == m_jobs.end() ? nullptr : it->second.get();
}

HRESULT CoMultifile::ZImpIFcb::Create(int* job, const char* url, const char* file, short method)
{
    return GuardedCall("IFcb::Create", [&]() -> HRESULT {
        if (!job)
            return E_POINTER;
        InitHttpTransfers();
        const int number = NextJobNumber();
        // Null texts become empty strings, since a std::string cannot be made from null. The
        // caller's number is written only once the job is in the list.
        m_owner->m_jobs.emplace(number, std::make_shared<ZFcbJob>(url ? url : "", file ? file : "", method));
        *job = number;
        return S_OK;
    });
}

HRESULT CoMultifile::ZImpIFcb::Remove(int job)
{
    return GuardedCall("IFcb::Remove", [&]() -> HRESULT {
        const ZFcbJob* found = m_owner->Find(job);
        if (!found)
            return NETSERV_E_NOJOB;
        // A job just told to stop may still be running and is refused until it has ended.
        if (found->Running())
            return NETSERV_E_JOBBUSY;
        m_owner->m_jobs.erase(job);
        return S_OK;
    });
}

HRESULT CoMultifile::ZImpIFcb::Start(int job)
{
    return GuardedCall("IFcb::Start", [&]() -> HRESULT {
        ZFcbJob* found = m_owner->Find(job);
        if (!found)
            return NETSERV_E_NOJOB;
        if (found->Running())
            return NETSERV_E_JOBRUNNING;
        return found->Start(m_owner->Module()) ? S_OK : NETSERV_E_JOBTHREAD;
    });
}

HRESULT CoMultifile::ZImpIFcb::Stop(int job)
{
    return GuardedCall("IFcb::Stop", [&]() -> HRESULT {
        ZFcbJob* found = m_owner->Find(job);
        if (!found)
            return NETSERV_E_NOJOB;
        found->Stop();
        return S_OK;
    });
}

HRESULT CoMultifile::ZImpIFcb::Query(int job, std::string* status, std::string* error, int* read, int* total,
                                     int* statusCode, short* result)
{
    return GuardedCall("IFcb::Query", [&]() -> HRESULT {
        const ZFcbJob* found = m_owner->Find(job);
        if (!found)
            return NETSERV_E_NOJOB;
        // One snapshot fills all the outputs; null outputs are skipped, so a caller can ask for
        // just some of them.
        const ZFcbJob::Snapshot snapshot = found->Query();
        if (status)
            *status = snapshot.status;
        if (error)
            *error = snapshot.error;
        if (read)
            *read = snapshot.read;
        if (total)
            *total = snapshot.total;
        if (statusCode)
            *statusCode = snapshot.statusCode;
        if (result)
            *result = snapshot.result;
        return S_OK;
    });
}
