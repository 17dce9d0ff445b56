#pragma once
// Message boxes that show an engine's or the material model's status code to the user. Each
// shows nothing for a code outside its family's range; otherwise a modal critical box titled
// "Error" with the code's text and an Ok button.
#include <QString>

class QWidget;

// Material files, 0x10000000..0x10000019; aName is the material's path without extension.
void ShowMtrlErrMsgBox(int aCode, const QString& aName, QWidget* aParent = nullptr);
// Any other file the program writes (user records, settings) with a material code: the text names
// aFile whole instead of a material's "<name>.mf2".
void ShowFileErrMsgBox(int aCode, const QString& aFile, QWidget* aParent = nullptr);
// Audio engine, 0x20000000..0x20000007; aFile is the audio file.
void ShowAudioErrMsgBox(int aCode, const QString& aFile, QWidget* aParent = nullptr);
// Text-subtitle engine, 0x40000..0x40003; aName is the subtitle file, named after the text
// (the engine's texts do not say which file they are about).
void ShowTxtSubErrMsgBox(int aCode, const QString& aName, QWidget* aParent = nullptr);
// VobSub loader, 0x40000..0x4000a; aName is the VobSub file, named after the text.
void ShowVobSubErrMsgBox(int aCode, const QString& aName, QWidget* aParent = nullptr);
