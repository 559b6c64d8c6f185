#include "desktop/ProgramTranslation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>

namespace {

QString ProgramCatalogue(const QString& language) {
    const QString folder = qEnvironmentVariable("QUILLON_TRANSLATIONS", QStringLiteral(":/i18n"));
    return folder + QStringLiteral("/quillon_") + language + QStringLiteral(".qm");
}

// German as the program always spoke it; English in the system's own form where it is English.
QLocale LocaleOf(const QString& language) {
    if (language == QStringLiteral("de")) return QLocale(QLocale::German, QLocale::Germany);
    const QLocale system = QLocale::system();
    return system.language() == QLocale::English ? system : QLocale(QLocale::English);
}

std::unique_ptr<QTranslator> QtCatalogue(const QString& language, const char* name) {
    auto catalogue = std::make_unique<QTranslator>();
    if (!catalogue->load(QLocale(language), QString::fromLatin1(name), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return catalogue;
}

}  // namespace

// English needs no catalogue of the program's. When the program's is missing or damaged, Qt's
// own stay English too, so that the window speaks one language.
TProgramTranslation::TProgramTranslation(const QString& language, std::ostream& warnings) : Language(language) {
    if (language != QStringLiteral("en")) {
        const QString file = ProgramCatalogue(language);
        auto catalogue = std::make_unique<QTranslator>();
        if (catalogue->load(file)) {
            Catalogues.push_back(std::move(catalogue));
        } else {
            warnings << "quillon: the translation " << file.toLocal8Bit().constData()
                     << (QFileInfo::exists(file) ? " is damaged" : " is missing") << "; the program speaks English\n";
            Language = QStringLiteral("en");
        }
    }
    // Qt's own catalogues are optional: without them its dialogs speak English.
    for (const char* name : {"qtbase", "qtserialport"})
        if (auto catalogue = QtCatalogue(Language, name)) Catalogues.push_back(std::move(catalogue));
}

QString TProgramTranslation::Text(const char* context, const char* source) const {
    for (const auto& catalogue : Catalogues) {
        const QString text = catalogue->translate(context, source);
        if (!text.isEmpty()) return text;
    }
    return QString::fromUtf8(source);
}

void TProgramTranslation::Install() const {
    QLocale::setDefault(LocaleOf(Language));
    for (const auto& catalogue : Catalogues) QCoreApplication::installTranslator(catalogue.get());
}
