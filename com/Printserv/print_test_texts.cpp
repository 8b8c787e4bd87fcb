// The component's own Dutch resources are current in every test of the core,
// as the component's application object makes them on its first use.
#include "print_texts.h"
#include "resource_module.h"

#include <gtest/gtest.h>

namespace {

class BuiltinResourcesCurrent : public ::testing::Environment {
public:
    void SetUp() override { SetResourceModule(&m_builtin); }
    void TearDown() override { SetResourceModule(nullptr); }

private:
    ResourceModule m_builtin{"Printserv", printserv::printservBuiltinResources()};
};
[[maybe_unused]] ::testing::Environment* const g_builtinResources =
    ::testing::AddGlobalTestEnvironment(new BuiltinResourcesCurrent);

} // namespace
