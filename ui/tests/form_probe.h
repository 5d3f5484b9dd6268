// Test helper: a shown Form1 and typed access to its controls by their object names.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "form1.h"
#include "report_view.h"

namespace unmei::testing {

struct FormProbe {
    FormProbe();

    std::unique_ptr<Form1> form;
    QLineEdit* text1;
    QLineEdit* text2;
    ReportView* text3;
    QPushButton* command1;
    QPushButton* command2;
};

}  // namespace unmei::testing
