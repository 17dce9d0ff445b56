/*
 * Builds history-file text for tests and parses it back into the same fixture structs, so a test
 * can compare the program's output with expected values. HistXmlBytes emits the declaration and
 * three sibling top-level elements, Ver, Hdr and DilgSet, with four-space indentation.
 * ParseHistXml wraps those siblings in a synthetic root, walks the stream keeping a stack of
 * element names, and fills fields by matching that stack. The name tables kModes and kMarks fix
 * element order in both directions, so the mode and mark arrays map by index.
 */
#include "support/HistXmlWriter.h"

#include <QStringList>
#include <QXmlStreamReader>

namespace ParlaTest {

namespace {

// The index into SHistFixture::modes equals the name's index here, and the writer emits the modes
// in this order.
const char* const kModes[4] = {"Extn", "Listen", "Imit", "Modify"};
const char* const kMarks[5] = {"Im", "Ls", "Pr", "Vo", "Wr"};

// One element on a line with its text inline, indented four spaces per level; Elem(2, "LastPos",
// "7") gives eight spaces, then <LastPos>7</LastPos>.
QByteArray Elem(int aIndent, const char* aName, const QByteArray& aText)
{
    return QByteArray(aIndent * 4, ' ') + '<' + aName + '>' + aText + "</" + aName + ">\n";
}

} // namespace

QByteArray HistXmlBytes(const SHistFixture& aHist, const QString& aVer)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
    out += Elem(0, "Ver", aVer.toUtf8());
    out += "<Hdr>\n";
    for (int m = 0; m < 4; ++m) {
        const SHistModeFixture& mode = aHist.modes[size_t(m)];
        out += QByteArray("    <") + kModes[m] + ">\n";
        out += Elem(2, "FrstTime", QByteArray::number(mode.frstTime));
        out += Elem(2, "LastTime", QByteArray::number(mode.lastTime));
        out += Elem(2, "TotalDurS", QByteArray::number(mode.totalDurS));
        out += Elem(2, "LastPos", QByteArray::number(mode.lastPos));
        out += QByteArray("    </") + kModes[m] + ">\n";
    }
    out += "</Hdr>\n<DilgSet>\n";
    // The count comes from the vector size, not a separate field, so a parsed dilgCount equal to
    // dlgs.size() confirms that both agree.
    out += Elem(1, "DilgCount", QByteArray::number(qsizetype(aHist.dlgs.size())));
    for (const SHistDlgFixture& dlg : aHist.dlgs) {
        out += "    <Dlg>\n";
        for (int k = 0; k < 5; ++k)
            out += Elem(2, kMarks[k], QByteArray::number(dlg.marks[size_t(k)]));
        // An empty string yields an empty element, which gives no character event when parsed, so
        // the parsed field stays empty and round-trips.
        out += Elem(2, "Cmnt", QByteArray::fromStdString(dlg.cmnt));
        out += Elem(2, "Wrd", QByteArray::fromStdString(dlg.wrd));
        out += "    </Dlg>\n";
    }
    out += "</DilgSet>\n";
    return out;
}

SHistParsed ParseHistXml(const QByteArray& aBytes)
{
    SHistParsed parsed;
    // Three top-level elements are no XML document on their own: wrap them after the declaration.
    QByteArray body = aBytes;
    QByteArray decl;
    // Splitting after "?>" keeps the declaration first; a <Root> placed before it would make the
    // reader fail, since a declaration must open the document.
    if (body.startsWith("<?xml")) {
        const qsizetype end = body.indexOf("?>");
        decl = body.left(end + 2);
        body = body.mid(end + 2);
    }
    QXmlStreamReader xml(decl + "<Root>" + body + "</Root>");
    // Stack of open element names, starting with "Root"; a size of 2 marks a top-level element of
    // the file.
    QStringList path;
    SHistDlgFixture* dlg = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            path << xml.name().toString();
            if (path.size() == 2)
                parsed.topLevel << path.last();
            if (path == QStringList{"Root", "DilgSet", "Dlg"}) {
                parsed.hist.dlgs.emplace_back();
                // Reset after each emplace_back so it always points at the newest Dlg, the only
                // one its child texts go to; no older pointer is used after the vector grows.
                dlg = &parsed.hist.dlgs.back();
            }
        } else if (xml.isEndElement()) {
            path.removeLast();
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            const QString text = xml.text().toString();
            if (path == QStringList{"Root", "Ver"})
                parsed.ver = text;
            else if (path == QStringList{"Root", "DilgSet", "DilgCount"})
                parsed.dilgCount = text.toInt();
            else if (path.size() == 4 && path[1] == "Hdr") {
                // Hdr fields sit at depth 4: Root, Hdr, mode name, field; the mode name picks the
                // array slot by its index in kModes.
                for (int m = 0; m < 4; ++m) {
                    if (path[2] != kModes[m])
                        continue;
                    SHistModeFixture& mode = parsed.hist.modes[size_t(m)];
                    if (path[3] == "FrstTime")
                        mode.frstTime = text.toLongLong();
                    if (path[3] == "LastTime")
                        mode.lastTime = text.toLongLong();
                    if (path[3] == "TotalDurS")
                        mode.totalDurS = text.toLongLong();
                    if (path[3] == "LastPos")
                        mode.lastPos = text.toInt();
                }
            } else if (path.size() == 4 && path[2] == "Dlg" && dlg != nullptr) {
                for (int k = 0; k < 5; ++k)
                    if (path[3] == kMarks[k])
                        dlg->marks[size_t(k)] = text.toInt();
                if (path[3] == "Cmnt")
                    dlg->cmnt = text.toStdString();
                if (path[3] == "Wrd")
                    dlg->wrd = text.toStdString();
            }
        }
    }
    // ok also requires exactly Ver, Hdr and DilgSet in that order, with no other top-level
    // element; error holds the reader's message, which is empty when there was no error.
    parsed.ok = !xml.hasError() && parsed.topLevel == QStringList{"Ver", "Hdr", "DilgSet"};
    parsed.error = xml.errorString();
    return parsed;
}

} // namespace ParlaTest
