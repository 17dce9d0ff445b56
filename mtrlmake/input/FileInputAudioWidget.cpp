/*
 * Builds the single-file and multi-file media inputs on top of the plain file widgets. Each one
 * probes the chosen files with a decoder before taking them, and reports failures in an error line
 * added under the base layout. The decoder is made on the first Browse or Add, not in the
 * constructor, and is kept for later clicks.
 */
#include "mtrlmake/input/FileInputAudioWidget.h"

#include "foundation/app/Translate.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/files/PathText.h"
#include "foundation/files/StrConv.h"
#include "foundation/widgets/DispSingleErrorWidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace NmMtrlMake {
namespace NmCommon {

namespace {

// Adds a word-wrapped error line with the same 20-pixel side spacing as the other rows, owned by
// aOwner.
UIBase::TDispSingleErrorWidget* AddErrLine(QWidget* aOwner, QVBoxLayout* aLayout)
{
    auto* errLine = new UIBase::TDispSingleErrorWidget(aOwner);
    errLine->setWordWrap(true);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(2);
    row->addSpacing(20);
    row->addWidget(errLine);
    row->addSpacing(20);
    aLayout->addLayout(row);
    return errLine;
}

namespace FILE_LOCAL {
constexpr NmApp::CTr Tr("TMtrlMakeFileInput");
} // namespace FILE_LOCAL

} // namespace

TFileInputAudioWidget::TFileInputAudioWidget(QWidget* aParent) : TFileInputWidget(aParent)
{
    // Set directly rather than through SetFilters, which this class makes a no-op.
    m_Filters = MediaFileFilters();
    mErrLine = AddErrLine(this, mLayout);
}

void TFileInputAudioWidget::SetFilters(const QStringList&) {}

void TFileInputAudioWidget::BrowseClicked()
{
    // Without a decoder no file can be checked, so the dialog is not even opened.
    if (!m_Probe.Ensure(DBG_FUNC_NAME, 2)) {
        mErrLine->SetErrText(FILE_LOCAL::Tr("Cannot create audio provider"));
        return;
    }
    mErrLine->ClearErrText();
    const QStringList files = RunFileDialog(this, false, m_Filters, true, mEditFileName->text());
    if (files.isEmpty() || files.first().isEmpty())
        return;
    const QString& file = files.first();
    auto* provider = m_Probe.Get();
    // The probed file is closed again at once: nothing of it is needed before the audio page.
    if (provider->OpenFile(QStr2Str(file).c_str()) != 0) {
        mErrLine->SetErrText(NameTheFile(FILE_LOCAL::Tr("Open multimedia file error!"), file));
        return;
    }
    const int decodable = provider->GetDecodableStreamCount();
    provider->CloseFile();
    // The path is shown even when it has no decodable stream, but then no folder is stored and
    // sigContainChanged is not sent.
    mEditFileName->setText(file);
    if (decodable < 1) {
        mErrLine->SetErrText(NameTheFile(FILE_LOCAL::Tr("Donot have decodable audio track in this file!"), file));
        return;
    }
    emit ChangeDialogDefDir(StoreDialogDir(file));
    emit sigContainChanged();
}

TFilesInputAudioWidget::TFilesInputAudioWidget(QWidget* aParent) : TFilesInputWidget(aParent)
{
    m_Filters = MediaFileFilters();
    mErrLine = AddErrLine(this, mLayout);
}

void TFilesInputAudioWidget::SetFilters(const QStringList&) {}

void TFilesInputAudioWidget::mBttnAdd_clicked()
{
    if (!m_Probe.Ensure(DBG_FUNC_NAME, 2)) {
        mErrLine->AppendErrText(
            QCoreApplication::translate("TMtrlMake2SubsConvertPage", "Cannot create audio provider"));
        return;
    }
    mErrLine->ClearErrText();
    // Unlike the single-file widget, this dialog opens without the detail view.
    const QStringList files = RunFileDialog(this, true, m_Filters, false, FirstShownPath());
    if (files.isEmpty())
        return;
    auto* provider = m_Probe.Get();
    QStringList accepted;
    // Each file is probed on its own; one that fails is reported and skipped while the rest are
    // still checked.
    for (const QString& file : files) {
        if (provider->OpenFile(QStr2Str(file).c_str()) != 0) {
            mErrLine->AppendErrText(NameTheFile(FILE_LOCAL::Tr("Open multimedia file error!\n"), file) + u'\n');
            continue;
        }
        const int decodable = provider->GetDecodableStreamCount();
        provider->CloseFile();
        if (decodable > 0)
            accepted.append(file);
        else
            mErrLine->AppendErrText(
                NameTheFile(FILE_LOCAL::Tr("Donot have decodable audio track in this file!\n"), file) + u'\n');
    }
    // Emits sigContainChanged even when no file was accepted, and the folder of the first chosen
    // file is stored regardless.
    AppendSorted(accepted);
    emit ChangeDialogDefDir(StoreDialogDir(files.first()));
}

} // namespace NmCommon
} // namespace NmMtrlMake
