#pragma once
// A translator that "translates" every text into "<context>|<source>", so a test can see in
// which translation context a text was looked up.
#include <QTranslator>

namespace ParlaTest {

class TaggingTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        return QString::fromUtf8(context) + QLatin1Char('|') + QString::fromUtf8(sourceText);
    }
    bool isEmpty() const override { return false; }
};

} // namespace ParlaTest
