// The program's English menus, strings and language texts.
#include "program_resource_table.h"

extern "C" __attribute__((visibility("default"))) const ResourceTable* QuorinResourceTable()
{
    return &programResourceTable<ResourceLanguage::English>();
}
