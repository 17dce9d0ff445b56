#pragma once
// Splitting paths into folder, file name and extension. Paths use "/" inside the program, but a
// path typed with "\" works too: both count as separators. An extension is the text after the
// last "." of the last path component only.
#include <QString>

// The text before the last separator, without it; empty when there is none.
QString GetDirOfPath(const QString& aPath);
// The text after the last separator; the whole text when there is none.
QString GetFileNameOfPath(const QString& aPath);
// The path without the last component's extension and its dot; the path itself when the last
// component has no ".".
QString GetPathNoExt(const QString& aPath);
// The last component's extension without the dot; empty when it has no ".".
QString GetExtOfPath(const QString& aPath);
// Turns every "\" into "/", the program's separator (in place).
void ToBackSlash(QString& aPath);
// Appends "/" unless the text already ends with a separator; an empty text becomes "/" (in place).
void AppendBackSlash(QString& aPath);
// A message about a file, with the file's path appended in quotes: "<text> "<path>"" (a line end
// the text ends with is dropped first).
QString NameTheFile(const QString& aText, const QString& aPath);
