#pragma once
// The document types the program has: the parts of each document template.
#include "quorin_app.h"

TemplateCatalog ProgramTemplates();
