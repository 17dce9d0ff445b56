#include "shell/dialogs/WebLink.h"

#include "foundation/dbglog/DbgLogMain.h"

#include <QDesktopServices>
#include <QUrl>

namespace UIMain {

bool OpenWebLink(const QString& aUrl)
{
    const QUrl url(aUrl.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    const bool mail = scheme == QLatin1String("mailto");
    if (!url.isValid() || !(web || mail) || (web && url.host().isEmpty()) || (mail && url.path().isEmpty())) {
        g_DbgLogMain.Log(NmDbg::kDbgErrLevel, NmDbg::kDbgCat_Main, 1, "UIMain::OpenWebLink", "refused link %s\n",
                         aUrl.toUtf8().constData());
        return false;
    }
    if (!QDesktopServices::openUrl(url)) {
        g_DbgLogMain.Log(NmDbg::kDbgErrLevel, NmDbg::kDbgCat_Main, 1, "UIMain::OpenWebLink", "cannot open %s\n",
                         aUrl.toUtf8().constData());
        return false;
    }
    return true;
}

} // namespace UIMain
