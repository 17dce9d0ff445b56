#pragma once
// The report of a failed engine load: logged, then shown in a warning box. Apart from the
// texts, which need no widgets, so that the core of the foundation links without Qt Widgets.
#include <QString>

namespace CErrorProcessing {

// Logs the failure (level 4, file operations, under aFuncName) and shows it in a warning box.
void ReportDllLoadErr(int aCode, const QString& aName, const char* aSysErr, const char* aFuncName);

} // namespace CErrorProcessing
