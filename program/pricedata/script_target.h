#pragma once
// IScriptTarget: what a trading-module or sector-rotation document offers the
// batch script. The script finds those documents among the open ones by
// their run-time class name ("ZModuleDoc", "ZSectorDoc") and drives them
// through this interface.
#include <string>

class IScriptTarget {
public:
    // kind 1 optimise (argument: the sub-module or system to optimise),
    // 2 advise (argument: the module, ',' and the output file), 4 busy check
    // (empty argument). 0 done or idle; 1 busy: an optimisation window of the
    // document was open and has been asked to close, so the line runs again
    // a second later; any other value an error.
    virtual int RunScriptCommand(int kind, const std::string& argument) = 0;

protected:
    ~IScriptTarget() = default;
};
