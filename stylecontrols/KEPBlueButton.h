#pragma once

#include <QPushButton>
#include <QString>

// The action button of every form: white text on the design's blue, a darker
// blue under the mouse, grey while disabled.
//
// It draws itself with one style shared by every blue button, not with a
// style sheet of its own. A button below a sheet whose rules reach it (a
// dialog's rule for every push button, a mark's rule for every widget), or
// given a sheet of its own, is drawn by that sheet.
class KEPBlueButton : public QPushButton
{
    Q_OBJECT

public:
    explicit KEPBlueButton(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;

private:
    void keepTheSheetsLookUnderReachingRules();
};

class KEPFileOperatorButton : public KEPBlueButton
{
    Q_OBJECT

public:
    explicit KEPFileOperatorButton(QWidget *parent = nullptr);
};

namespace KEPBlueButtonLook {

// The blue button's look as a style sheet: what the button's own style
// draws, and what a button reached by other rules carries.
QString styleSheet();

} // namespace KEPBlueButtonLook
