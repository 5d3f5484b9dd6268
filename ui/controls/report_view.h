// SPDX-License-Identifier: MIT
// The read-only, wrapping report field. It gives back exactly the text it was given, line breaks
// included (CR LF, a lone CR, U+2028), which a plain text document alone cannot do; a copied or
// dragged selection is that part of the text, as plain text only. It wraps at word boundaries,
// except a report with a run of over a thousand units without one, which it wraps anywhere.
#pragma once

#include <QPlainTextEdit>
#include <QPointF>
#include <QString>
#include <optional>

class QMimeData;
class QTextBlock;

namespace unmei {

class ReportView : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit ReportView(QWidget* parent = nullptr);

    // Shows text and keeps it as the field's exact text.
    void setReport(const QString& text);

    // The text last set with setReport; should the document change in any other way, its plain
    // text instead.
    QString report() const;

    // The selected part of report(), line breaks as they are there.
    QString selectedReport() const;

    // Where block is drawn: the top-left corner of its text layout in the viewport's
    // coordinates, also for a block scrolled out of view.
    QPointF layoutOrigin(const QTextBlock& block) const;

protected:
    QMimeData* createMimeDataFromSelection() const override;

private:
    std::optional<QString> exactText_;
};

}  // namespace unmei
