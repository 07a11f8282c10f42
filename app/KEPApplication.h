#pragma once

#include <QApplication>

// The client's application object: installs Chinese font faces and Qt's own
// Chinese translations, and enlarges the default font by half before any
// window exists.
class KEPApplication : public QApplication
{
    Q_OBJECT
public:
    KEPApplication(int argc, char *argv[]);
    ~KEPApplication() override;

    static constexpr double kFontScale = 1.5;
    // The family forms fall back on when they name none.
    static QString defaultFamily();

private:
    bool initialize();
    bool loadTheme();
    static void applyFontStep();
};
