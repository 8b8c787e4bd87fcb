// The helper that tries a strategy plug-in on behalf of the program: it binds
// every specification of the file as the catalogue does, asks its name and
// lets it go. Exit code 0 when that finished, whatever the binding said; a
// crash or hang of the plug-in ends this process instead of the program.
#include "date.h"
#include "sy_binding.h"
#include "sy_version_info.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    ZCalendar::Init();
    const std::string path = argv[1];
    const SyVersionRead version = ReadSyVersionInfo(path);
    std::vector<std::string> specifications{std::string()};
    if (version.status == SyVersionRead::Ok && version.info.SpecCount() > 1) {
        specifications.clear();
        for (int i = 0; i < version.info.SpecCount(); ++i) {
            const std::string* spec = version.info.Spec(i);
            specifications.push_back(spec ? *spec : std::string());
        }
    }
    for (const std::string& specification : specifications) {
        ZSy strategy(nullptr, path + "|A|" + specification);
        strategy.GetName();
    }
    return 0;
}
