#pragma once

class QWidget;

// A page or row dialog that checks its own input before the binding stores
// it. The binding asks right before it reads the form: a row dialog that
// answers false stays open with its input and hands nothing back; a
// single-record page that answers false is not written. A page whose
// warnings only inform shows them and answers true, and the save follows.
class KEPSaveCheck
{
public:
    virtual ~KEPSaveCheck();

    // Shows its own warnings; false stops this save.
    virtual bool checkBeforeSave() = 0;

    // Declares that the form's own check judges the field's value, with its
    // own messages: the binding's entry check, which runs first and refuses
    // every value a field's rule refuses, then leaves the field to it.
    static void judgeFieldItself(QWidget *field);
    static bool isJudgedItself(const QWidget *field);
};
