/*
 * Helpers that build test audio by running the sox and ffmpeg command-line tools and read back
 * ffmpeg's decode of a file as raw samples. Success is judged by both the tool's exit code and
 * whether the output file now exists.
 */
#include "support/AudioFixtures.h"

#include <cstring>

#include <QFile>

#include "support/Tools.h"

namespace ParlaTest {

bool MakeWithSox(const QString& a_Out, const QStringList& a_Args)
{
    QStringList args{"-R"};
    args << a_Args;
    // Only the first "OUT" in the list is replaced with the output path.
    args.replace(args.indexOf("OUT"), a_Out);
    return RunTool("sox", args).exitCode == 0 && QFile::exists(a_Out);
}

bool MakeWithFfmpeg(const QString& a_Out, const QStringList& a_Args)
{
    QStringList args{"-v", "error", "-nostdin", "-y"};
    args << a_Args << a_Out;
    return RunTool("ffmpeg", args, 600000).exitCode == 0 && QFile::exists(a_Out);
}

std::vector<int16_t> FfmpegS16(const QString& a_Path)
{
    // Decodes on one thread to signed 16-bit little-endian samples written to standard output.
    const ToolResult r =
        RunTool("ffmpeg", {"-v", "error", "-nostdin", "-threads", "1", "-i", a_Path, "-f", "s16le", "-"}, 600000);
    std::vector<int16_t> pcm;
    if (r.exitCode != 0)
        return pcm;
    // An odd trailing byte is dropped. For example, 1001 bytes of output give 500 samples.
    pcm.resize(size_t(r.out.size()) / 2);
    std::memcpy(pcm.data(), r.out.constData(), pcm.size() * 2);
    return pcm;
}

std::string Utf8(const QString& a_Path) { return QFile::encodeName(a_Path).toStdString(); }

} // namespace ParlaTest
