/*
 * Words file failures: the constructor picks the English template for the action, fills in file,
 * reason and line, and hands the result to the base class as the message. The parts are kept as
 * well, so that Message can later fill the same places of a translated template through the same
 * FillIn.
 */
#include "base/FileError.h"

#include "base/TranslatedText.h"

namespace {

// In the order of TFileAction, whose value FileErrorText uses as the index; the text for a parse
// error at a line must stand right after Parse.
constexpr const char* Texts[] = {
    QT_TRANSLATE_NOOP("Quillon", "Cannot open '%1': %2"),              // Open
    QT_TRANSLATE_NOOP("Quillon", "Cannot create '%1': %2"),            // Create
    QT_TRANSLATE_NOOP("Quillon", "Cannot read '%1': %2"),              // Read
    QT_TRANSLATE_NOOP("Quillon", "Cannot write '%1': %2"),             // Write
    QT_TRANSLATE_NOOP("Quillon", "Cannot replace '%1': %2"),           // Replace
    QT_TRANSLATE_NOOP("Quillon", "'%1' is too large (more than %2)"),  // TooLarge
    QT_TRANSLATE_NOOP("Quillon", "Error in '%1': %2"),                 // Parse
    QT_TRANSLATE_NOOP("Quillon", "Error in '%1', line %3: %2"),        // Parse, at a line
};

// One pass, so that a file name holding "%2" stays as it is.
std::string FillIn(const std::string& text, const std::string& file, const std::string& reason, int line) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' at the very end sees '\0' here and is copied as it is.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] != '%' || next < '1' || next > '3') {
            out += text[i];
            continue;
        }
        out += next == '1' ? file : next == '2' ? reason : std::to_string(line);
        ++i;
    }
    return out;
}

}  // namespace

TFileError::TFileError(TFileAction action, const std::string& fileName, const std::string& reason, int line)
    : TQuillonError(FillIn(FileErrorText(action, line > 0), fileName, reason, line)),
      Action(action),
      FileName(fileName),
      Reason(reason),
      Line(line) {}

std::string TFileError::Message(const std::string& text) const { return FillIn(text, FileName, Reason, Line); }

const char* FileErrorText(TFileAction action, bool atLine) {
    const auto index = static_cast<std::size_t>(action);
    return Texts[action == TFileAction::Parse && atLine ? index + 1 : index];
}
