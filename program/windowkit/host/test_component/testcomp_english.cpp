// The English resource module of the test component, libTestcompEnglish.so.
#include "com_runtime.h"
#include "resource_table.h"
#include "testcomp.h"

namespace {
const StringResource kStrings[] = {{kTestcompGreeting, "Hello world"}};
const ResourceTable kEnglish{kResourceTableVersion, kStrings, 1, nullptr, 0, nullptr, 0};
} // namespace

QUORIN_COM_EXPORT const ResourceTable* QuorinResourceTable()
{
    return &kEnglish;
}
