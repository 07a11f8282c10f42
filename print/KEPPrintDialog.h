#pragma once

#include <QPrintDialog>

class QComboBox;
class QLineEdit;

// The print dialog. Its file output ("打印到文件(PDF)") takes the road of
// the report export's save dialog: the name typed takes the suffix ".pdf"
// where it lacks it, the file chooser behind "..." is the client's save
// dialog (KEPFileDialog), and a file already at the name is replaced only
// after the client's question ("确定" / "取消"), which names the very file
// then written. Qt's own check of the file output, which asks its own
// question and opens the file to test it, never runs.
class KEPPrintDialog : public QPrintDialog
{
    Q_OBJECT
public:
    explicit KEPPrintDialog(QPrinter *printer, QWidget *parent = nullptr);

    // The file the user let be replaced, or chose new, for the file output.
    QString confirmedFile() const { return m_confirmed; }

    void done(int result) override;

private:
    bool writesToFile() const;
    void chooseFile();
    void acceptChosen();

    QComboBox *m_printers = nullptr;
    QLineEdit *m_fileName = nullptr;
    QString m_confirmed;
};
