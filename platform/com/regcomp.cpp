// regcomp [/u] <absolute path of a component library>
// Registers (or with /u unregisters) the component classes of a library in
// the registry's HKEY_CLASSES_ROOT, through the library's own entry points.
#include "com_runtime.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool unregister = !args.empty() && (args.front() == "/u" || args.front() == "-u");
    if (unregister)
        args.erase(args.begin());
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: regcomp [/u] <absolute path of a component library>\n");
        return 2;
    }
    const std::string& library = args.front();
    std::string error;
    const HRESULT hr = unregister ? UnregisterServerLibrary(library, &error) : RegisterServerLibrary(library, &error);
    if (FAILED(hr)) {
        std::fprintf(stderr, "regcomp: %s: %s\n", library.c_str(), error.c_str());
        return 1;
    }
    std::printf("%s %s\n", unregister ? "Unregistered" : "Registered", library.c_str());
    return 0;
}
