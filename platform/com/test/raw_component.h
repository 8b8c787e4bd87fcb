#pragma once
// The one class of the runtime's test server: an object whose interface
// answers a fixed number.
#include "com_interfaces.h"

inline constexpr CLSID CLSID_RawObject = MakeGuid("3f0c6d51-2b7e-4c1a-9d3e-5a6b7c8d9e01");
inline constexpr IID IID_IRawAnswer = MakeGuid("3f0c6d52-2b7e-4c1a-9d3e-5a6b7c8d9e01");

struct IRawAnswer : IUnknown {
    virtual int Answer() = 0;

protected:
    ~IRawAnswer() = default;
};
