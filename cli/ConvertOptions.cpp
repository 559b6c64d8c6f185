/*
 * Turns the arguments of convert into two file names and an output format in one pass, with
 * --format allowed before, between or after the names. Mistakes leave through Bad as a
 * TUsageError, so a returned value has two non-empty names. The format is settled last, because
 * the fallback needs the extension of the second name.
 */
#include "cli/ConvertOptions.h"

#include <optional>

#include "cli/CliOptions.h"

namespace {

[[noreturn]] void Bad(const std::string& text) { throw TUsageError(text); }

}  // namespace

TTransferFileKind FormatNamed(const std::string& name) {
    if (name == "gpx") return TTransferFileKind::Gpx;
    if (name == "overlay") return TTransferFileKind::Overlay;
    Bad("--format takes gpx or overlay, not '" + name + "'");
}

TConvertOptions ParseConvertOptions(const std::vector<std::string>& args) {
    std::optional<TTransferFileKind> format;
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (a == "--format" || a.rfind("--format=", 0) == 0)) {
            if (format) Bad("--format given twice");
            if (a == "--format" && i + 1 == args.size()) Bad("--format needs a value");
            // The separate form uses up two arguments, hence ++i; "--format=gpx" uses one, and an
            // empty value after the sign is refused by FormatNamed.
            format = FormatNamed(a == "--format" ? args[++i] : a.substr(a.find('=') + 1));
        } else if (!optionsEnded && a.size() > 1 && a[0] == '-') {
            Bad("unknown option '" + a + "' for convert");
        } else {
            // Plain names arrive here, as do a lone "-" and, after "--", names that begin with a
            // dash.
            if (a.empty()) Bad("a file name is empty");
            if (files.size() == 2) Bad("convert takes IN and OUT only, not also '" + a + "'");
            files.push_back(a);
        }
    }
    if (files.size() < 2) Bad("convert needs IN and OUT");
    if (files[1] == "-") Bad("convert writes OUT as a file, not to standard output");
    if (!format) format = TransferFileKindByExtension(files[1]);
    if (!format)
        Bad("the format of '" + files[1] + "' does not show in its name: give --format gpx or --format overlay");
    return {files[0], files[1], *format};
}
