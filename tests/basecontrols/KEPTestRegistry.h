#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// Several test classes in one executable: each file registers its class and
// main runs them in turn.
namespace KEPTestRegistry {

using Factory = std::function<std::unique_ptr<QObject>()>;

inline std::vector<Factory> &factories()
{
    static std::vector<Factory> list;
    return list;
}

template <typename T> struct Registration
{
    Registration()
    {
        factories().push_back([] { return std::make_unique<T>(); });
    }
};

} // namespace KEPTestRegistry

#define KEP_REGISTER_TEST(Class) static KEPTestRegistry::Registration<Class> registration##Class;
