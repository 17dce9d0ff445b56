#pragma once
// A one-line plain-text label for names of any length (file and material names): it asks for no
// more width than a dialog can spare, shows what does not fit as "…" in the middle, and tells
// the whole text in its tooltip. text() stays the whole text.
#include <QLabel>

namespace UIBase {

class TElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit TElidedLabel(QWidget* aParent = nullptr);

    // The widest the label asks for; wider texts are elided.
    static constexpr int kMaxHintWidth = 360;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // True when the text does not fit the label's width now.
    bool IsElided() const;

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void changeEvent(QEvent* aEvent) override;

private:
    void UpdateToolTip();
};

} // namespace UIBase
