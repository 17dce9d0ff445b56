#pragma once
// One input file of a creation wizard: a title, a Browse button and the chosen path.
#include "mtrlmake/input/InputWidgetBase.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace NmMtrlMake {
namespace NmCommon {

class TFileInputWidget : public QWidget, public TInputWidgetBase {
    Q_OBJECT
    Q_INTERFACES(NmMtrlMake::NmCommon::TInputWidgetBase)

public:
    explicit TFileInputWidget(QWidget* aParent = nullptr);

    void SetTitle(const QString& aTitle);
    // The chosen path, or "".
    QString GetFileName() const;

    QPushButton* BttnBrowse() const { return mBttnBrowse; }

signals:
    void sigContainChanged();
    void ChangeDialogDefDir(QString aDir);

public slots:
    virtual void BrowseClicked();

protected:
    QVBoxLayout* mLayout;
    QLabel* mLabelTitle;
    QPushButton* mBttnBrowse;
    QLineEdit* mEditFileName;
};

} // namespace NmCommon
} // namespace NmMtrlMake
