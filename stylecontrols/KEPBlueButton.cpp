#include "KEPBlueButton.h"

KEPBlueButton::KEPBlueButton(QWidget *parent) : QPushButton(parent)
{
    setStyleSheet(QStringLiteral("QPushButton{"
                                 "color:white;"
                                 "background-color:rgb(29,151,252);"
                                 "border: 0px solid #C4C4C3;"
                                 "border-top-left-radius: 0px;"
                                 "border-top-right-radius: 0px;"
                                 "min-width: 15ex;"
                                 "padding: 5px;}"
                                 "QPushButton::hover{"
                                 "color:white;"
                                 "background-color:rgb(4,97,207);}"
                                 "QPushButton::pressed{"
                                 "color:white;"
                                 "background-color:rgb(29,151,252);}"
                                 "QPushButton:disabled{"
                                 "color:#000000;"
                                 "background-color:gray;}"));
}

KEPFileOperatorButton::KEPFileOperatorButton(QWidget *parent) : KEPBlueButton(parent) {}
