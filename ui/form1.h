// The program's one window: the birth-date field, the compute and clipboard commands, and the
// fields that show the destiny number and the fortune report.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace unmei {

class ReportView;

class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Command1_Click();
    void Command2_Click();

    QLineEdit* Text1;
    QLabel* Label1;
    QPushButton* Command1;
    QLineEdit* Text2;
    QLabel* Label2;
    ReportView* Text3;
    QPushButton* Command2;
    QLabel* Label3;
    bool placed_ = false;
};

}  // namespace unmei
