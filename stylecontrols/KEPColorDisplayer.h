#pragma once

#include "KEPBaseWidget.h"

// A developer's view of the application palette: one column per colour
// group, one swatch per colour role.
class KEPColorDisplayer : public KEPBaseWidget
{
    Q_OBJECT

public:
    explicit KEPColorDisplayer(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
