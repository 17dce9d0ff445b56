#include "foundation/widgets/ErrMsgBox.h"

#include "foundation/app/ErrorProcessing.h"
#include "foundation/files/PathText.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {

bool InRange(int aCode, int aFirst, int aLast) { return aCode >= aFirst && aCode <= aLast; }

// aFile: the file the code is about, named after the text where the text has no place for it.
void ShowErrBox(int aCode, QString aText, QWidget* aParent, const QString& aFile = QString())
{
    // Some codes inside a family's range have no text of their own: the user still learns
    // that something failed, and which code it was.
    if (aText.isEmpty()) {
        aText = QCoreApplication::translate("QtAppBase", "Unknown error (code 0x%1)!")
                    .arg(QString::number(static_cast<unsigned>(aCode), 16));
    }
    if (!aFile.isEmpty())
        aText = NameTheFile(aText, aFile);
    QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("QtAppBase", "Error"), aText, QMessageBox::Ok,
                    aParent);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

} // namespace

void ShowMtrlErrMsgBox(int aCode, const QString& aName, QWidget* aParent)
{
    if (InRange(aCode, 0x10000000, 0x10000019))
        ShowErrBox(aCode, CErrorProcessing::GetMtrlErrText(aCode, aName), aParent);
}

void ShowFileErrMsgBox(int aCode, const QString& aFile, QWidget* aParent)
{
    if (!InRange(aCode, 0x10000000, 0x10000019))
        return;
    // The material texts add the material's extension to the name; a marker stands in for the
    // name so the translated text keeps its words and names the real file.
    const QString marker(QChar(0x1));
    QString text = CErrorProcessing::GetMtrlErrText(aCode, marker);
    text.replace(marker + QStringLiteral(".mf2"), aFile);
    text.replace(marker, aFile);
    ShowErrBox(aCode, text, aParent);
}

void ShowAudioErrMsgBox(int aCode, const QString& aFile, QWidget* aParent)
{
    if (InRange(aCode, 0x20000000, 0x20000007))
        ShowErrBox(aCode, CErrorProcessing::GetAudioErrText(aCode, aFile), aParent);
}

void ShowTxtSubErrMsgBox(int aCode, const QString& aName, QWidget* aParent)
{
    if (InRange(aCode, 0x40000, 0x40003))
        ShowErrBox(aCode, CErrorProcessing::GetTxtSubErrText(aCode), aParent, aName);
}

void ShowVobSubErrMsgBox(int aCode, const QString& aName, QWidget* aParent)
{
    if (InRange(aCode, 0x40000, 0x4000a))
        ShowErrBox(aCode, CErrorProcessing::GetVobSubErrText(aCode), aParent, aName);
}
