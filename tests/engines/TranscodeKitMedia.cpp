#include "TranscodeKitMedia.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include "support/AudioFixtures.h"
#include "support/Tools.h"

namespace ParlaTest {

namespace {

// A RIFF WAV file's bytes without its chunk a_Id, the RIFF size made to fit; empty when the file
// has no such chunk.
QByteArray WavWithoutChunk(const QByteArray& a_Wav, const char* a_Id)
{
    const auto le32 = [&](qsizetype a_At) {
        return quint32(quint8(a_Wav[a_At])) | quint32(quint8(a_Wav[a_At + 1])) << 8 |
               quint32(quint8(a_Wav[a_At + 2])) << 16 | quint32(quint8(a_Wav[a_At + 3])) << 24;
    };
    for (qsizetype at = 12; at + 8 <= a_Wav.size();) {
        const quint32 size = le32(at + 4);
        const qsizetype whole = 8 + qsizetype(size) + qsizetype(size & 1);
        if (a_Wav.mid(at, 4) == a_Id) {
            QByteArray without = a_Wav;
            without.remove(at, whole);
            const quint32 riff = le32(4) - quint32(whole);
            for (int i = 0; i < 4; ++i)
                without[4 + i] = char(riff >> (8 * i));
            return without;
        }
        at += whole;
    }
    return {};
}

} // namespace

bool MakeTranscodeKitMedia(const QString& a_Dir)
{
    const QString dir = a_Dir + "/";
    const QStringList video = {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=3"};
    // Stream 0: 3 s stereo 44.1 kHz FLAC; stream 1: 2 s mono 48 kHz AAC.
    bool made =
        MakeWithFfmpeg(
            dir + "two.mkv",
            video +
                QStringList{"-f",     "lavfi", "-i",     "aevalsrc=0.5*sin(440*2*PI*t)|0.5*sin(660*2*PI*t):s=44100:d=3",
                            "-f",     "lavfi", "-i",     "sine=frequency=880:sample_rate=48000:duration=2",
                            "-map",   "0",     "-map",   "1",
                            "-map",   "2",     "-c:v",   "mpeg4",
                            "-c:a:0", "flac",  "-c:a:1", "aac"}) &&
        MakeWithFfmpeg(dir + "late.mkv", video + QStringList{"-itsoffset", "1", "-f", "lavfi", "-i",
                                                             "sine=frequency=440:sample_rate=44100:duration=2", "-map",
                                                             "0", "-map", "1", "-c:v", "mpeg4", "-c:a", "flac"}) &&
        MakeWithFfmpeg(dir + "silent.mkv", video + QStringList{"-c:v", "mpeg4"}) &&
        MakeWithSox(dir + "mono.wav",
                    {"-n", "-r", "22050", "-c", "1", "-b", "16", "OUT", "synth", "2", "sine", "300-2000"}) &&
        MakeWithFfmpeg(dir + "surround.mkv", {"-f", "lavfi", "-i", "sine=frequency=500:sample_rate=48000:duration=2",
                                              "-af", "pan=5.1|FL=c0|FR=c0|FC=c0|LFE=c0|BL=c0|BR=c0", "-c:a", "ac3"}) &&
        MakeWithFfmpeg(dir + "speech.flac",
                       {"-f", "lavfi", "-i", "anoisesrc=c=pink:r=44100:a=0.5:d=6,tremolo=f=3:d=0.6", "-ac", "2"}) &&
        MakeWithFfmpeg(dir + "long.flac", {"-f", "lavfi", "-i", "anoisesrc=c=pink:r=44100:a=0.5:d=120", "-ac", "2"}) &&
        MakeWithSox(dir + "ten.wav", {"-n", "-r", "8000", "-c", "1", "-b", "16", "OUT", "synth", "10", "pinknoise"}) &&
        MakeWithFfmpeg(dir + "sixty.ogg", {"-f", "lavfi", "-i", "anoisesrc=c=pink:r=44100:a=0.5:d=60", "-ac", "2",
                                           "-c:a", "libvorbis", "-q:a", "4", "-page_duration", "250000"}) &&
        // Compressed WAV files, whose header gives a nominal byte rate.
        MakeWithFfmpeg(dir + "ima.wav",
                       {"-i", dir + "speech.flac", "-ar", "48000", "-ac", "1", "-c:a", "adpcm_ima_wav"}) &&
        MakeWithFfmpeg(dir + "msadpcm.wav", {"-i", dir + "speech.flac", "-c:a", "adpcm_ms"}) &&
        MakeWithFfmpeg(dir + "yamaha.wav", {"-i", dir + "speech.flac", "-c:a", "adpcm_yamaha"}) &&
        // At this bit rate FFmpeg takes its frame count for wrong and its length from the bit rate.
        MakeWithFfmpeg(dir + "mp3.wav",
                       {"-i", dir + "speech.flac", "-c:a", "libmp3lame", "-b:a", "192k", "-f", "wav"}) &&
        // Its audio ends 2 s before its video.
        MakeWithFfmpeg(dir + "tagged.mkv", {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=6", "-f", "lavfi",
                                            "-i", "sine=frequency=440:sample_rate=22050:duration=4", "-c:v", "mpeg4",
                                            "-c:a", "flac", "-write_crc32", "0"});
    if (!made)
        return false;
    // WAV files written to a pipe, whose header cannot give their data's size.
    const ToolResult speech = RunTool("espeak-ng", {"--stdout", "Good morning, my name is Anna."});
    const ToolResult tone =
        RunTool("sox", {"-n", "-r", "16000", "-c", "1", "-b", "16", "-t", "wav", "-", "synth", "3", "sine", "440"});
    const ToolResult mp3 = RunTool("ffmpeg", {"-v", "error", "-nostdin", "-i", dir + "speech.flac", "-c:a",
                                              "libmp3lame", "-b:a", "192k", "-f", "wav", "-"});
    if (speech.exitCode != 0 || tone.exitCode != 0 || mp3.exitCode != 0 ||
        !WriteAll(dir + "espeak pipe.wav", speech.out) || !WriteAll(dir + "sox pipe.wav", tone.out) ||
        !WriteAll(dir + "mp3 pipe.wav", mp3.out))
        return false;
    // A chained Ogg file: two Vorbis streams one after the other, each ended by its own last page.
    QByteArray parts[2];
    for (int i = 0; i < 2; ++i) {
        const ToolResult part =
            RunTool("ffmpeg", {"-v", "error", "-nostdin", "-f", "lavfi", "-i",
                               QString("sine=frequency=%1:sample_rate=44100:duration=3").arg(440 + 220 * i), "-c:a",
                               "libvorbis", "-f", "ogg", "-"});
        if (part.exitCode != 0 || !part.out.startsWith("OggS"))
            return false;
        parts[i] = part.out;
    }
    // Cut inside the first page of the second stream: the last whole page ends the first one.
    if (!WriteAll(dir + "chain.ogg", parts[0] + parts[1]) ||
        !WriteAll(dir + "cutchain.ogg", parts[0] + parts[1].left(parts[1].indexOf("OggS", 4) / 2)))
        return false;
    // Cut-short copies: the WAV's header still states 10 s, the Ogg files end inside a page at 1,
    // 12, 22 and 47 s of their 60.
    const QByteArray wav = ReadAll(dir + "ten.wav"), ogg = ReadAll(dir + "sixty.ogg");
    for (const int second : {1, 12, 22, 47})
        if (!WriteAll(dir + QString("cut%1.ogg").arg(second),
                      ogg.left(ogg.indexOf("OggS", int(qint64(ogg.size()) * second / 60)) + 100)))
            return false;
    // A movie whose audio ends 2 s before its video, without the tracks' own lengths (as
    // mkvmerge --disable-track-statistics-tags writes it): FFmpeg's "DURATION" tags renamed.
    QByteArray movie = ReadAll(dir + "tagged.mkv");
    if (movie.count("DURATION") != 2 || !WriteAll(dir + "shortaudio.mkv", movie.replace("DURATION", "DURATIOX")))
        return false;
    // A whole Ogg file ends on a whole page that ends no stream where a recording stopped between
    // two pages: here at the page nearest the middle.
    if (!WriteAll(dir + "open.ogg", ogg.left(ogg.indexOf("OggS", ogg.size() / 2))))
        return false;
    const QByteArray flac = ReadAll(dir + "long.flac"), ima = ReadAll(dir + "ima.wav"),
                     mp3wav = ReadAll(dir + "mp3.wav");
    // Without its frame count, a compressed WAV states its length only by its data chunk's size.
    const QByteArray imaNoFact = WavWithoutChunk(ima, "fact");
    return !imaNoFact.isEmpty() && WriteAll(dir + "truncated.flac", flac.left(flac.size() / 2)) &&
           WriteAll(dir + "cut.wav", wav.left(wav.size() / 2 + 22)) &&
           WriteAll(dir + "cutima.wav", ima.left(ima.size() / 2)) && WriteAll(dir + "imanofact.wav", imaNoFact) &&
           WriteAll(dir + "cutimanofact.wav", imaNoFact.left(imaNoFact.size() / 2)) &&
           WriteAll(dir + "cutmp3.wav", mp3wav.left(mp3wav.size() / 2)) &&
           WriteAll(dir + "cutshortaudio.mkv", movie.left(movie.size() / 2)) &&
           WriteAll(dir + "text.mkv", "This is a text file, not a movie.\n") &&
           WriteAll(dir + "playlist.mkv", "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\n"
                                          "http://127.0.0.1:9/a.ts\n#EXT-X-ENDLIST\n") &&
           WriteAll(dir + "concat.mkv", "ffconcat version 1.0\nfile 'mono.wav'\n");
}

bool ProvideTranscodeKitMedia(const QString& a_SharedDir, const QString& a_Dir)
{
    if (a_SharedDir.isEmpty() || !QFile::exists(TranscodeKitMediaStamp(a_SharedDir)))
        return MakeTranscodeKitMedia(a_Dir);
    // Links, not copies: the tests only read the media, and outputs go to a_Dir itself.
    const QDir shared(a_SharedDir);
    for (const QString& name : shared.entryList(QDir::Files)) {
        if (name != "complete" && !QFile::link(shared.filePath(name), a_Dir + "/" + name))
            return false;
    }
    return true;
}

} // namespace ParlaTest
