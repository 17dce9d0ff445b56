/*
 * Builds a VobSub pair from text lines by running external tools. ffmpeg first makes a black PAL
 * DVD video that lasts past the last line. Then each stream in turn has its lines drawn as PNG
 * files and listed in a spumux XML file, and spumux muxes them into that video. The sub-picture
 * units are then extracted from spumux's output. Finally the entries of all streams are merged in
 * time order into aPair, and each stream's units optionally go to aUnits.
 */
#include "support/SpumuxVobSub.h"

#include "support/MpegPsSubPicture.h"
#include "support/Tools.h"

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ParlaTest {

namespace {

QString Clock(int aMs)
{
    // Formats as hours:minutes:seconds.centiseconds, dropping the last millisecond digit: 3723450
    // ms gives 01:02:03.45.
    return QString("%1:%2:%3.%4")
        .arg(aMs / 3600000, 2, 10, QChar('0'))
        .arg(aMs / 60000 % 60, 2, 10, QChar('0'))
        .arg(aMs / 1000 % 60, 2, 10, QChar('0'))
        .arg(aMs % 1000 / 10, 2, 10, QChar('0'));
}

// Two colours without anti-aliasing: spumux takes at most four, transparency included. Scanned
// row by row the outline comes first, so spumux gives it palette entry 0 and the letters entry 1.
QImage TextImage(const QString& aText)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(28);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    // The text begins at x = 8, and the width is rounded down to an even number: an advance of 100
    // gives 117 / 2 * 2 = 116.
    const int width = (QFontMetrics(font).horizontalAdvance(aText) + 17) / 2 * 2;
    QImage image(width, 44, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath path;
    path.addText(8, 33, font, aText);
    // The 4-px outline is stroked first, then the fill covers the inner half of the stroke,
    // leaving a black rim around white letters.
    painter.setPen(QPen(Qt::black, 4));
    painter.drawPath(path);
    painter.fillPath(path, Qt::white);
    return image;
}

} // namespace

std::string MakeSpumuxVobSub(const QString& aWorkDir, const std::vector<SSpumuxStream>& aStreams, SVobSubPair* aPair,
                             std::vector<std::vector<QByteArray>>* aUnits)
{
    for (const char* tool : {"ffmpeg", "spumux"})
        if (!HaveTool(tool))
            return std::string("missing ") + tool;
    QDir dir(aWorkDir);
    int lastMs = 0;
    for (const SSpumuxStream& stream : aStreams)
        for (const SSpumuxLine& line : stream.lines)
            lastMs = std::max(lastMs, line.endMs);
    // The video runs two whole seconds past the last end time: a lastMs of 5800 gives a 7-second
    // video.
    const QString seconds = QString::number(lastMs / 1000 + 2);
    ToolResult r =
        RunTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "color=black:s=720x576:r=25:d=" + seconds,
                           "-target", "pal-dvd", "-an", dir.filePath("spumux-in.mpg")});
    if (r.exitCode != 0)
        return "ffmpeg: " + r.err.toStdString();
    const QByteArray video = ReadAll(dir.filePath("spumux-in.mpg"));

    SVobSubPair pair;
    // Entries 0 and 1 are near-black and near-white, matching the outline and letter indices that
    // TextImage's order produces; the rest are grey.
    for (int i = 0; i < 16; ++i)
        pair.palette[i] = 0x808080;
    pair.palette[0] = 0x101010;
    pair.palette[1] = 0xF0F0F0;
    std::vector<std::vector<QByteArray>> units;
    for (size_t s = 0; s < aStreams.size(); ++s) {
        const SSpumuxStream& stream = aStreams[s];
        // The stream's position s becomes its index here, and the same s tags its entries below.
        pair.streams.push_back({stream.id, "", int(s), ""});
        QByteArray xml = "<subpictures format=\"PAL\"><stream>";
        for (size_t i = 0; i < stream.lines.size(); ++i) {
            const SSpumuxLine& line = stream.lines[i];
            const QImage image = TextImage(line.text);
            const QString file = dir.filePath(QString("spumux-%1-%2.png").arg(s).arg(i));
            if (!image.save(file))
                return "cannot write " + file.toStdString();
            // The picture is centred horizontally, with the offset clamped at 0 and made even: a
            // 116-wide image gives (720 - 116) / 2 = 302. It sits at row 470, so a 44-high image
            // ends at row 514 of the 576.
            xml += QString("<spu start=\"%1\" end=\"%2\" image=\"%3\" xoffset=\"%4\" yoffset=\"%5\"/>")
                       .arg(Clock(line.beginMs), Clock(line.endMs), file)
                       .arg(std::max(0, (720 - image.width()) / 2) / 2 * 2)
                       .arg(470)
                       .toUtf8();
        }
        xml += "</stream></subpictures>";
        // The same spumux.xml is overwritten for each stream, and each stream gets its own spumux
        // run.
        if (!WriteAll(dir.filePath("spumux.xml"), xml))
            return "cannot write spumux.xml";
        r = RunTool("spumux", {"-s", "0", dir.filePath("spumux.xml")}, 120000, video);
        if (r.exitCode != 0)
            return "spumux: " + r.err.toStdString();
        units.push_back(ExtractSubPictures(r.out));
        // This check guarantees that units[s][i] exists for every line when the entries are built
        // below.
        if (units.back().size() != stream.lines.size())
            return "spumux made " + std::to_string(units.back().size()) + " pictures of " +
                   std::to_string(stream.lines.size());
    }
    // The index lists every stream's pictures in the order of their times, as a rip has them.
    for (size_t s = 0; s < aStreams.size(); ++s)
        for (size_t i = 0; i < aStreams[s].lines.size(); ++i)
            pair.entries.push_back({int(s), aStreams[s].lines[i].beginMs, units[s][i]});
    // The sort is stable, so entries with equal times keep their stream order, stream 0 before
    // stream 1.
    std::stable_sort(pair.entries.begin(), pair.entries.end(),
                     [](const SVobSubEntry& a, const SVobSubEntry& b) { return a.ms < b.ms; });
    *aPair = pair;
    if (aUnits)
        *aUnits = units;
    // An empty string means success; every failure above returns a message instead.
    return {};
}

} // namespace ParlaTest
