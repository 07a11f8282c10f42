#pragma once

#include <QVector>
#include <QWidget>

#include <memory>

namespace Ui {
class TeltCoreTechPage;
}
struct KEPColumnWidth;

// The enterprise's main core technologies and intellectual property, at
// most ten (tab "5-2"). The declaration check finds the page by its class
// name and its table.
class TeltCoreTechPage : public QWidget
{
    Q_OBJECT

public:
    explicit TeltCoreTechPage(QWidget *parent = nullptr);
    ~TeltCoreTechPage() override;

    // The fixed column widths. The name column takes half of what the
    // primary screen leaves beside the others, and never less than the
    // header gives a column by default, however narrow the screen.
    static QVector<KEPColumnWidth> columnWidths(int defaultSectionSize);

private:
    std::unique_ptr<Ui::TeltCoreTechPage> m_ui;
};
