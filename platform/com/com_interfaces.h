/*
 * Declares the calls by which a sink subscribes to a source's events. The source is asked for its
 * IConnectionPointContainer, which finds the IConnectionPoint for an interface id; Advise on that
 * point returns a cookie, and Unadvise takes the same cookie back. The two enumerators walk a
 * container's points and a point's connections.
 */
#pragma once
// The standard interfaces of the component runtime. Interfaces are abstract
// classes whose slots keep the order of their Windows counterparts; objects
// count their own references and delete themselves at the last Release.
#include "com_types.h"

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    // Protected and not virtual: deleting through an interface pointer does not compile, so
    // Release is the way out, and no destructor entry is added to the slots.
    ~IUnknown() = default;
};

struct IClassFactory : IUnknown {
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};

// Declared early because IConnectionPoint names the container before its definition.
struct IConnectionPointContainer;

// One live connection: the sink and the cookie that Unadvise takes to end it.
struct CONNECTDATA {
    IUnknown* pUnk;
    DWORD dwCookie;
};

struct IEnumConnections : IUnknown {
    virtual HRESULT Next(ULONG count, CONNECTDATA* items, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumConnections** copy) = 0;

protected:
    ~IEnumConnections() = default;
};

struct IConnectionPoint : IUnknown {
    virtual HRESULT GetConnectionInterface(IID* iid) = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) = 0;
    virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
    virtual HRESULT Unadvise(DWORD cookie) = 0;
    virtual HRESULT EnumConnections(IEnumConnections** connections) = 0;

protected:
    ~IConnectionPoint() = default;
};

struct IEnumConnectionPoints : IUnknown {
    virtual HRESULT Next(ULONG count, IConnectionPoint** items, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumConnectionPoints** copy) = 0;

protected:
    ~IEnumConnectionPoints() = default;
};

// A found point comes back as a reference the caller must release; FindConnectionPointOf receives
// it in a ZComPtr.
struct IConnectionPointContainer : IUnknown {
    virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) = 0;
    virtual HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) = 0;

protected:
    ~IConnectionPointContainer() = default;
};

// The well-known identifiers of these interfaces.
inline constexpr IID IID_IUnknown = MakeGuid("00000000-0000-0000-c000-000000000046");
inline constexpr IID IID_IClassFactory = MakeGuid("00000001-0000-0000-c000-000000000046");
// These four differ only in the last digit of the first group, 4 to 7, so they are easily mixed
// up.
inline constexpr IID IID_IConnectionPointContainer = MakeGuid("b196b284-bab4-101a-b69c-00aa00341d07");
inline constexpr IID IID_IEnumConnectionPoints = MakeGuid("b196b285-bab4-101a-b69c-00aa00341d07");
inline constexpr IID IID_IConnectionPoint = MakeGuid("b196b286-bab4-101a-b69c-00aa00341d07");
inline constexpr IID IID_IEnumConnections = MakeGuid("b196b287-bab4-101a-b69c-00aa00341d07");
