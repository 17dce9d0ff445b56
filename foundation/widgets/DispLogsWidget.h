#pragma once
// The log box of the creation wizard pages: a caption above a read-only view to which the
// page appends one red line per message.
#include <QWidget>

class QLabel;
class QTextEdit;

namespace UIBase {

class TDispLogsWidget : public QWidget {
    Q_OBJECT
public:
    explicit TDispLogsWidget(QWidget* aParent = nullptr);

    // The text is shown as it is, never read as markup: messages carry file names and engine
    // output.
    void AppendErrLog(const QString& aText);
    void ClearLogs();

private:
    QLabel* m_pCaption;
    QTextEdit* m_pLogView;
};

} // namespace UIBase
