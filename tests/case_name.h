#ifndef KALMIRO_TESTS_CASE_NAME_H
#define KALMIRO_TESTS_CASE_NAME_H

#include <gtest/gtest.h>
#include <string>

// Names each case of a table by its own name field, so a failure says which row failed.
template <class Case>
std::string case_name(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

#endif
