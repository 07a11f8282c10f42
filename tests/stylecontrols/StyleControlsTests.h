#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// The test classes of this executable, each registered by its own file.
using StyleControlsTestFactory = std::function<std::unique_ptr<QObject>()>;
std::vector<StyleControlsTestFactory> &styleControlsTests();

template <typename Test> struct RegisterStyleControlsTest
{
    RegisterStyleControlsTest()
    {
        styleControlsTests().push_back([]() { return std::make_unique<Test>(); });
    }
};

inline std::vector<StyleControlsTestFactory> &styleControlsTests()
{
    static std::vector<StyleControlsTestFactory> tests;
    return tests;
}
