#include "program_templates.h"

TemplateCatalog ProgramTemplates()
{
    return {};
}

void CQuorinApp::selectStock(const std::string&) {}
