#pragma once
// Makes a component's own built-in (Dutch) resources current for every test
// of a binary that links the component's core directly, as the component's
// application object does on its first use.
#include "resource_module.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace quorin::testing {

class BuiltinResourcesCurrent : public ::testing::Environment {
public:
    BuiltinResourcesCurrent(std::string name, const ResourceTable& table) : m_builtin(std::move(name), table) {}
    void SetUp() override { SetResourceModule(&m_builtin); }
    void TearDown() override { SetResourceModule(nullptr); }

private:
    ResourceModule m_builtin;
};

} // namespace quorin::testing
