#pragma once
// A file's texts are translated in one context, often another class's name than the file's own.
// The file keeps that context once, `constexpr NmApp::CTr Tr("TConvertPage");` in its local
// namespace, and writes `FILE_LOCAL::Tr("Stop")`, or `FILE_LOCAL::Tr("%n file(s)", n)` for a text
// whose plural form follows a count.
#include <QCoreApplication>
#include <QString>

namespace NmApp {

class CTr {
public:
    constexpr explicit CTr(const char* aContext) : m_Context(aContext) {}
    QString operator()(const char* aText, int aCount = -1) const
    {
        return QCoreApplication::translate(m_Context, aText, nullptr, aCount);
    }

private:
    const char* m_Context;
};

} // namespace NmApp
