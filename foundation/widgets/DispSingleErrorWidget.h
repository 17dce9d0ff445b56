#pragma once
// The one-line message label of the creation wizard pages: red while it shows a message.
#include <QLabel>
#include <QPalette>

namespace UIBase {

class TDispSingleErrorWidget : public QLabel {
    Q_OBJECT
public:
    explicit TDispSingleErrorWidget(QWidget* aParent = nullptr);

    void SetErrText(const QString& aText);
    // Directly after the current text, without a separator.
    void AppendErrText(const QString& aText);
    void ClearErrText();

private:
    void ApplyTextColor(const QColor& aColor);

    QPalette m_Palette;
};

} // namespace UIBase
