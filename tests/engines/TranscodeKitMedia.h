#pragma once
// The media the conversion engine's tests convert and refuse. Making them takes most of the
// tests' time, so CTest makes them once per run into a shared folder (MakeTranscodeKitMedia) and
// each test process links them into its own folder; run alone, a test process makes its own.
#include <QString>

namespace ParlaTest {

// Writes every medium into a_Dir (which exists); false when one could not be made.
bool MakeTranscodeKitMedia(const QString& a_Dir);

// The shared folder's stamp, written once every medium is there.
inline QString TranscodeKitMediaStamp(const QString& a_Dir) { return a_Dir + "/complete"; }

// Gives a_Dir the media: links to the shared folder's when they are complete, else made anew.
bool ProvideTranscodeKitMedia(const QString& a_SharedDir, const QString& a_Dir);

} // namespace ParlaTest
