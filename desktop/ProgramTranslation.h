#pragma once

#include <QString>
#include <QTranslator>
#include <memory>
#include <ostream>
#include <vector>

// The program's texts and Qt's own (file dialogs, questions, the serial port's reasons) in one
// language. Loaded before the application exists, so that --help and a missing display speak it
// too; installed once it does. The program's catalogues are built in; QUILLON_TRANSLATIONS may
// name a folder of quillon_<language>.qm files to use instead.
class TProgramTranslation {
public:
    // A catalogue of the program's that is missing or damaged is reported on `warnings`, and the
    // program speaks English, the language its texts are written in.
    TProgramTranslation(const QString& language, std::ostream& warnings);

    // `source` in the language, before the application exists as well as after.
    QString Text(const char* context, const char* source) const;

    // For the application: its translators, and dates and numbers in the language.
    void Install() const;

private:
    QString Language;
    std::vector<std::unique_ptr<QTranslator>> Catalogues;
};
