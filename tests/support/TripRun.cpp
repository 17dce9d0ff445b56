/*
 * Builds one material's sources for the end-to-end wizard runs: espeak-ng speaks a line, ffmpeg
 * lays it into an eight-second gray video, and English and German subtitle files are written with
 * cues timed to it.
 */
#include "support/TripRun.h"

#include "support/AudioFixtures.h"
#include "support/Tools.h"

namespace ParlaTest {

bool WriteTripSources(const QString& aDir)
{
    const QString speech = aDir + "speech.wav";
    // The && chain stops at the first failing tool, so later files are not written; adelay starts
    // the speech at 1 s, where both subtitle files begin their first cue.
    return RunTool("espeak-ng", {"-w", speech, "Where is the station?"}).exitCode == 0 &&
           MakeWithFfmpeg(aDir + "Trip.mkv", {"-f", "lavfi", "-i", "color=c=gray:s=160x120:r=5:d=8", "-i", speech,
                                              "-filter_complex", "[1:a]adelay=1000:all=1,apad=whole_dur=8[a]", "-map",
                                              "0:v", "-map", "[a]", "-t", "8", "-c:v", "mpeg4", "-c:a", "aac"}) &&
           WriteAll(aDir + "Trip.en.srt", "1\n00:00:01,000 --> 00:00:02,500\nWhere is the station?\n\n"
                                          "2\n00:00:04,000 --> 00:00:05,000\nOver there.\n\n") &&
           WriteAll(aDir + "Trip.de.srt", "1\n00:00:01,000 --> 00:00:02,500\nWo ist der Bahnhof?\n\n"
                                          "2\n00:00:04,000 --> 00:00:05,000\nDort drüben.\n\n");
}

} // namespace ParlaTest
