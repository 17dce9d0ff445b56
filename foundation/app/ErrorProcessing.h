#pragma once
// The texts the user sees for the status codes of the engine libraries and the material files.
// Each text is translated in the context of its code family; a code without a text gives an
// empty string.
#include <QString>
#include <string>

namespace CErrorProcessing {

// Engine loading (EnDllLoadErr); aName is the library's path or the entry function's name.
QString GetDllLoadErrText(int aCode, const QString& aName);
// Audio engine (EnAudioDllErr); aFile is the audio file.
QString GetAudioErrText(int aCode, const QString& aFile);
// Conversion engine (EnConvertErr).
QString GetConvertErrText(int aCode);
// Text-subtitle engine (EnTxtSubErr).
QString GetTxtSubErrText(int aCode);
// VobSub loader (EnVobSubErr); shares its values with EnTxtSubErr but not its texts.
QString GetVobSubErrText(int aCode);
// DVD ripper (EnDVDRipErr); a rip stopped by the user has no text.
QString GetDVDRipErrText(int aCode);
// Material codes of a version-2 material; aName is as a rule the material's path without
// extension, so that "%1.mf2" shows the file.
QString GetMtrlErrText(int aCode, const QString& aName);
// Material codes of a version-1 material, which number some failures differently.
QString GetMtrlV1ErrText(int aCode, const QString& aName);

// A failed engine load. aSysErr is the system's text of the failure (dlerror()); null or empty
// when there is none, as for a wrong version.
// The box text: the translated text followed by the system text.
QString GetDllLoadErrBoxText(int aCode, const QString& aName, const char* aSysErr);
// The log text (UTF-8, untranslated, without the quotes of the box text), followed by the
// system text and a line end.
std::string GetDllLoadErrLogText(int aCode, const std::string& aName, const char* aSysErr);

} // namespace CErrorProcessing
