#pragma once
// What every file-input widget of the creation wizards shares: the file dialog's name filters
// and the folder it opens in. Not a QObject: the widgets derive from QWidget first and from this
// second, and qobject_cast to it through the declared interface.
#include <QFileDialog>
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace NmMtrlMake {
namespace NmCommon {

class TInputWidgetBase {
public:
    TInputWidgetBase();
    virtual ~TInputWidgetBase() = default;

    virtual void SetFilters(const QStringList& aFilters);
    void SetDialogDefDir(const QString& aDir);

protected:
    // The folder the next dialog opens in: the one set last, else the folder of the path the
    // widget shows (aShownPath), else the creation setting's folder; "" when none is known.
    QString GetDialogDefDir(const QString& aShownPath) const;
    // Keeps the folder of aFirstPath for the next dialog of this widget and of the next run.
    // Returns the folder.
    QString StoreDialogDir(const QString& aFirstPath);
    // The chosen paths of a modal file dialog with the given mode; empty on Cancel.
    QStringList RunFileDialog(QWidget* aParent, bool aMany, const QStringList& aFilters, bool aDetailView,
                              const QString& aShownPath);

    QStringList m_Filters;
    QString m_DialogDefDir;
};

// The four filters of the media-file widgets, in the order the dialogs list them.
QStringList MediaFileFilters();

// Modal file dialogs kept on the screen: the chosen folder ("" on Cancel), the chosen existing
// files (empty on Cancel).
QString RunDirDialog(QWidget* aParent, const QString& aCaption, const QString& aDir, QFileDialog::Options aOptions);
QStringList RunFilesDialog(QWidget* aParent, const QString& aFilter);

} // namespace NmCommon
} // namespace NmMtrlMake

#define NmMtrlMake_TInputWidgetBase_iid "Parlavista.NmMtrlMake.NmCommon.TInputWidgetBase"
Q_DECLARE_INTERFACE(NmMtrlMake::NmCommon::TInputWidgetBase, NmMtrlMake_TInputWidgetBase_iid)
