#pragma once

#include <QPushButton>

// The action button of every form: white text on the design's blue, a darker
// blue under the mouse, grey while disabled.
class KEPBlueButton : public QPushButton
{
    Q_OBJECT

public:
    explicit KEPBlueButton(QWidget *parent = nullptr);
};

class KEPFileOperatorButton : public KEPBlueButton
{
    Q_OBJECT

public:
    explicit KEPFileOperatorButton(QWidget *parent = nullptr);
};
