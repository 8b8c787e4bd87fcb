#pragma once
// The current module's instance and resource handles. Every deliverable (the
// program and each component library) links its own copy of the foundation
// library, so these are per deliverable, as a module state is: a component
// switching its resources to English does not touch its host's.
#include "resource_module.h"

#include <span>

// The module this code is linked into. Until SetInstanceHandle is called it
// is the module found from the code's own address, without built-in texts.
HINSTANCE GetInstanceHandle();
void SetInstanceHandle(HINSTANCE instance);

// The module whose resources are current: the instance, or its English
// resource library after a language switch.
HINSTANCE GetResourceHandle();
// Sets it and returns the one it replaces.
HINSTANCE SetResourceHandle(HINSTANCE handle);

// A module for this deliverable's own file with its built-in resources; it
// lives for the rest of the process.
HINSTANCE MakeOwnInstance(std::span<const QuorinResourceEntry> builtinResources);
