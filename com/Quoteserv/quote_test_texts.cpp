// The component's own Dutch resources are current in every test of the core.
#include "builtin_resources.h"
#include "quote_texts.h"

[[maybe_unused]] static ::testing::Environment* const g_builtinResources = ::testing::AddGlobalTestEnvironment(
    new quorin::testing::BuiltinResourcesCurrent("Quoteserv", quoteserv::quoteservBuiltinResources()));
