/*
 * Builds a DVD-Video folder, and optionally an ISO image, by chaining external tools. ffmpeg
 * encodes a noisy test clip with a tone track, then spumux muxes two sub-picture streams in turn,
 * each into the previous pass's output. dvdauthor then builds VIDEO_TS from one file copy per
 * cell, and genisoimage wraps the result when it is present. Any failing step stops the build and
 * returns its message, and success returns an empty string.
 */
#include "support/DvdVideoFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include "support/Tools.h"

namespace ParlaTest {

// These tables are indexed [stream][picture]: the second picture of stream 1 runs from 4000 to
// 5000 ms.
const int kDvdSubStarts[2][2] = {{1000, 3000}, {1500, 4000}};
const int kDvdSubEnds[2][2] = {{2000, 4000}, {2500, 5000}};
const int kDvdSubYOffset[2] = {420, 470};

namespace {

QString Clock(int a_Ms)
{
    // Clock(1505) gives "00:00:01.50": the milliseconds are cut to hundredths, and hours and
    // minutes stay 0, so only times under 60 s come out right.
    return QString("00:00:%1.%2").arg(a_Ms / 1000, 2, 10, QChar('0')).arg(a_Ms % 1000 / 10, 2, 10, QChar('0'));
}

} // namespace

std::string MakeDvdVideo(const QString& a_Dir, int a_Copies, bool a_Image)
{
    // Builds a single program chain.
    return MakeDvdVideoChains(a_Dir, {a_Copies}, a_Image);
}

std::string MakeDvdVideoChains(const QString& a_Dir, const std::vector<int>& a_ChainCopies, bool a_Image)
{
    // All three required tools are checked before anything is written, while genisoimage is only
    // looked for at the end.
    for (const char* tool : {"ffmpeg", "spumux", "dvdauthor"})
        if (!HaveTool(tool))
            return std::string("missing ") + tool;
    QDir dir(a_Dir);
    // The noise keeps the title over a few MB at DVD rates, so reads of 1 MiB do not cover it.
    ToolResult r = RunTool(
        "ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=s=720x576:r=25:d=6", "-f", "lavfi", "-i",
                   // A tone where each of the first stream's sub-pictures begins.
                   "aevalsrc=if(between(t\\,1\\,2)+between(t\\,3\\,4)\\,0.5*sin(2*PI*1000*t)\\,0):s=48000:d=6", "-ac",
                   "2", "-vf", "noise=alls=30:allf=t", "-target", "pal-dvd", "-b:v", "4000k", dir.filePath("in.mpg")});
    if (r.exitCode != 0)
        return "ffmpeg: " + r.err.toStdString();
    QByteArray mpeg = ReadAll(dir.filePath("in.mpg"));
    // Pass s muxes stream s into the output of the previous pass, so the second spumux receives a
    // stream that already carries stream 0.
    for (int s = 0; s < 2; ++s) {
        QByteArray xml = "<subpictures format=\"PAL\"><stream>";
        for (int i = 0; i < 2; ++i) {
            QImage png(160, 40, QImage::Format_ARGB32);
            png.fill(Qt::transparent);
            // Draws a checkerboard of 5x4-pixel cells, shifted by the picture index, starting at x
            // 4 for stream 0 and x 12 for stream 1, inside a transparent border. Each of the four
            // pictures therefore differs from the others.
            for (int y = 8; y < 32; ++y)
                for (int x = 4 + 8 * s; x < 150; ++x)
                    if ((x / 5 + y / 4 + i) % 2 == 0)
                        png.setPixel(x, y, qRgb(255, 255, 255));
            const QString file = dir.filePath(QString("s%1_%2.png").arg(s).arg(i));
            if (!png.save(file))
                return "cannot write " + file.toStdString();
            xml += QString("<spu start=\"%1\" end=\"%2\" image=\"%3\" xoffset=\"100\" yoffset=\"%4\"/>")
                       .arg(Clock(kDvdSubStarts[s][i]), Clock(kDvdSubEnds[s][i]), file)
                       .arg(kDvdSubYOffset[s])
                       .toUtf8();
        }
        xml += "</stream></subpictures>";
        // spu.xml is rewritten on each pass, before that pass's spumux reads it.
        WriteAll(dir.filePath("spu.xml"), xml);
        r = RunTool("spumux", {"-s", QString::number(s), dir.filePath("spu.xml")}, 120000, mpeg);
        if (r.exitCode != 0)
            return "spumux: " + r.err.toStdString();
        // The muxed stream comes back in r.out and becomes the input of the next pass.
        mpeg = r.out;
    }
    if (!WriteAll(dir.filePath("title0.mpg"), mpeg))
        return "cannot write title0.mpg";
    // dvdauthor writes a file named twice only once: each cell gets a copy of its own.
    QString pgcs;
    int copies = 0;
    for (int chainCopies : a_ChainCopies) {
        pgcs += "<pgc>";
        // copies runs across all chains so that names stay unique: for {2, 1}, the first chain
        // uses title0 and title1 and the second uses title2. title0 itself is used without
        // copying.
        for (int i = 0; i < chainCopies; ++i, ++copies) {
            const QString copy = dir.filePath(QString("title%1.mpg").arg(copies));
            if (copies > 0 && !QFile::copy(dir.filePath("title0.mpg"), copy))
                return "cannot copy the title";
            pgcs += QString("<vob file=\"%1\"/>").arg(copy);
        }
        pgcs += "</pgc>";
    }
    const QString disc = dir.filePath("folder/LESSON01");
    WriteAll(dir.filePath("dvd.xml"),
             QString("<dvdauthor><vmgm/><titleset><titles><video format=\"pal\"/><audio lang=\"en\"/>"
                     "<subpicture lang=\"en\"/><subpicture lang=\"de\"/>%1</titles></titleset></dvdauthor>")
                 .arg(pgcs)
                 .toUtf8());
    // Creates the parent of folder/LESSON01 before dvdauthor writes into it.
    dir.mkpath("folder");
    // Sets the variable in this process's environment, which the dvdauthor child inherits, and it
    // stays set afterwards.
    qputenv("VIDEO_FORMAT", "PAL");
    r = RunTool("dvdauthor", {"-o", disc, "-x", dir.filePath("dvd.xml")});
    if (r.exitCode != 0)
        return "dvdauthor: " + r.err.toStdString();
    // Without genisoimage the image is skipped and the call still succeeds.
    if (a_Image && HaveTool("genisoimage")) {
        dir.mkpath("image");
        r = RunTool("genisoimage",
                    {"-quiet", "-dvd-video", "-V", "LESSON01", "-o", dir.filePath("image/lesson.iso"), disc});
        if (r.exitCode != 0)
            return "genisoimage: " + r.err.toStdString();
    }
    return {};
}

} // namespace ParlaTest
