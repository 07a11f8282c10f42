#pragma once

#include <QString>

// Unique names, time stamps, the device identifier and the daily log file.
class KEPUtils
{
public:
    KEPUtils() = delete;

    static QString generateUniqueName();
    static QString getCurDateTime();
    static QString getCurVersion();
    static QString getDeviceId();
    static QString getLogPath();
    static void writeToLogFile(QString message);

    // The cleaning applied to whatever the disk query printed.
    static QString cleanDiskSerial(const QString &output);
    // The device identifier from an already cleaned serial and the machine
    // identifier's bytes: the serial when there is one.
    static QString deviceIdFrom(const QString &cleanedSerial, const QByteArray &machineId);
    // The caption and filter of the picture chooser.
    static QString photoFilter();
};
