/*
 * Checks a link before handing it to the desktop: only http and https addresses with a host, and
 * mailto addresses with a recipient, are opened. A failed open is logged and the user is shown the
 * address, which they can copy.
 */
#include "shell/dialogs/WebLink.h"

#include "foundation/dbglog/DbgLog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace UIMain {

void ShowLinkNotOpened(const QString& aAddress, QWidget* aParent)
{
    QMessageBox box(QMessageBox::Information, QCoreApplication::translate("QtAppBase", "Info"),
                    QCoreApplication::translate("UIMain::WebLink", "No program to open this address was found.\n"
                                                                   "Please open it in your web browser:\n\n%1")
                        .arg(aAddress),
                    QMessageBox::Ok, aParent);
    // The address can be copied from the box.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}

bool OpenWebLink(const QString& aUrl, QWidget* aParent)
{
    // Surrounding spaces are removed, and StrictMode makes a malformed address invalid instead of
    // silently corrected.
    const QUrl url(aUrl.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    const bool mail = scheme == QLatin1String("mailto");
    if (!url.isValid() || !(web || mail) || (web && url.host().isEmpty()) || (mail && url.path().isEmpty())) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_Main, 1, "refused link %s\n", aUrl.toUtf8().constData());
        return false;
    }
    if (!QDesktopServices::openUrl(url)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_Main, 1, "cannot open %s\n", aUrl.toUtf8().constData());
        // The parsed address is shown, not the raw input.
        ShowLinkNotOpened(url.toString(), aParent);
        return false;
    }
    return true;
}

} // namespace UIMain
