#pragma once
// A slider that jumps to the clicked position, and a wrapper around it that reports only the
// user's changes: a value set by the owner never comes back as valueChanged.
#include <QSlider>
#include <QWidget>

class QMouseEvent;

namespace UIBase {

class QZorSlider : public QSlider {
    Q_OBJECT
public:
    explicit QZorSlider(QWidget* aParent = nullptr);

signals:
    // Every press, whatever the button, so the owner can take the keyboard focus.
    void sigSliderClickedGetFocus();

protected:
    void mousePressEvent(QMouseEvent* aEvent) override;
};

class TZorSlider : public QWidget {
    Q_OBJECT
public:
    explicit TZorSlider(QWidget* aParent = nullptr);

    int value() const;
    // Emits nothing.
    void setValue(int aValue);
    void setOrientation(Qt::Orientation aOrientation);
    // The range keeps minimum <= maximum by moving the other end along. A value clamped by
    // the new range is the owner's doing and is not reported either.
    void setMinimum(int aMin);
    void setMaximum(int aMax);
    int maximum() const;

signals:
    void valueChanged(int aValue);

private slots:
    void mSlider_valueChanged(int aValue);
    void mSlider_sigSliderClickedGetFocus();

private:
    void SetRangeQuietly(int aMin, int aMax);

    QZorSlider* m_pSlider;
    bool m_bSuppress;
};

} // namespace UIBase
