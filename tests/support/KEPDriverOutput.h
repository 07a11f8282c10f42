#pragma once

#include <QTextStream>

// The standard output of a test driver program (the client's start run by
// a process test), in UTF-8 whatever the locale: the lines the test reads.
namespace KEPTest {

inline QTextStream &driverOut()
{
    static QTextStream stream(stdout);
    static const bool utf8 = [] {
        stream.setCodec("UTF-8");
        return true;
    }();
    Q_UNUSED(utf8)
    return stream;
}

} // namespace KEPTest
