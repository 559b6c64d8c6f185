#pragma once

#include <string>

#include "base/QuillonError.h"

enum class TFileAction { Open, Create, Read, Write, Replace, TooLarge, Parse };

// The English text of a failure of this kind: %1 stands for the file, %2 the reason, %3 the line.
const char* FileErrorText(TFileAction action, bool atLine = false);

// A file that could not be used: which file, what failed, and why (the system's reason, the
// limit that was passed, or what is wrong in its content). Its message is English; a host that
// speaks another language words it from these parts.
class TFileError : public TQuillonError {
public:
    TFileError(TFileAction action, const std::string& fileName, const std::string& reason, int line = 0);

    TFileAction Action;
    std::string FileName;
    std::string Reason;
    int Line;  // of the content that is wrong; 0 when unknown

    const char* Text() const { return FileErrorText(Action, Line > 0); }
    // A text such as Text(), in whatever language, with the parts filled in.
    std::string Message(const std::string& text) const;
};
