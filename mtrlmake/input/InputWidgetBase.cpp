/*
 * Implements the shared dialog logic of the file-input widgets: the name filters, a folder
 * remembered both in the widget and in the creation setting, and modal dialogs kept on screen. A
 * widget asks GetDialogDefDir before its dialog and calls StoreDialogDir after a choice, so the
 * folder carries over to the widget's next dialog and, through the setting, to the next run.
 */
#include "mtrlmake/input/InputWidgetBase.h"

#include "foundation/files/PathText.h"
#include "foundation/setting/Setting.h"
#include "foundation/setting/SettingCache.h"
#include "foundation/widgets/ScreenFit.h"

#include <QFileDialog>
#include <QFileInfo>

namespace NmMtrlMake {
namespace NmCommon {

// Until SetFilters, dialogs offer only an any-file filter.
TInputWidgetBase::TInputWidgetBase() : m_Filters{QStringLiteral("Any files (*)")} {}

void TInputWidgetBase::SetFilters(const QStringList& aFilters) { m_Filters = aFilters; }

void TInputWidgetBase::SetDialogDefDir(const QString& aDir) { m_DialogDefDir = aDir; }

QString TInputWidgetBase::GetDialogDefDir(const QString& aShownPath) const
{
    // A folder set or stored earlier wins even over the path the widget shows.
    if (!m_DialogDefDir.isEmpty())
        return m_DialogDefDir;
    if (!aShownPath.isEmpty())
        return GetDirOfPath(aShownPath);
    // The setting may be absent, and an empty or null folder in it counts as none.
    if (g_pSettingMtrlMake) {
        const char* dir = g_pSettingMtrlMake->GetRawStffDir();
        if (dir && *dir)
            return QString::fromUtf8(dir);
    }
    return QString();
}

QString TInputWidgetBase::StoreDialogDir(const QString& aFirstPath)
{
    // QFileInfo::path gives the folder part as written, without checking the disk; for C:/a/b.mp3
    // it is C:/a.
    const QString dir = QFileInfo(aFirstPath).path();
    m_DialogDefDir = dir;
    if (g_pSettingMtrlMake)
        g_pSettingMtrlMake->SetRawStffDir(dir.toUtf8().constData());
    return dir;
}

QStringList TInputWidgetBase::RunFileDialog(QWidget* aParent, bool aMany, const QStringList& aFilters, bool aDetailView,
                                            const QString& aShownPath)
{
    QFileDialog dialog(aParent, QString(), QString(), QString());
    UIBase::KeepOnScreen(&dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(aMany ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setNameFilters(aFilters);
    if (aDetailView)
        dialog.setViewMode(QFileDialog::Detail);
    // An empty folder leaves the dialog's own default.
    const QString dir = GetDialogDefDir(aShownPath);
    if (!dir.isEmpty())
        dialog.setDirectory(dir);
    // Any result but Accepted, Cancel included, gives an empty list.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    QStringList files = dialog.selectedFiles();
    for (QString& file : files)
        ToBackSlash(file);
    return files;
}

QStringList MediaFileFilters()
{
    return {QStringLiteral("all supported files (*.mp3 *.ogg *.wma *mp2 *.ra  *.avi *.mpg *.mkv *.asf *.rm *.vob)"),
            QStringLiteral("audio files (*.mp3 *.ogg *.wma *.mp2 *.ra)"),
            QStringLiteral("video files (*.avi *.mpg *.mkv *.asf *.rm *.vob)"), QStringLiteral("Any files (*)")};
}

QString RunDirDialog(QWidget* aParent, const QString& aCaption, const QString& aDir, QFileDialog::Options aOptions)
{
    QFileDialog dialog(aParent, aCaption, aDir);
    UIBase::KeepOnScreen(&dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(aOptions);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty string if the dialog returned no path.
    return dialog.selectedFiles().value(0);
}

QStringList RunFilesDialog(QWidget* aParent, const QString& aFilter)
{
    QFileDialog dialog(aParent, QString(), QString(), aFilter);
    UIBase::KeepOnScreen(&dialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // Unlike RunFileDialog, this returns the paths as the dialog gives them.
    return dialog.selectedFiles();
}

} // namespace NmCommon
} // namespace NmMtrlMake
