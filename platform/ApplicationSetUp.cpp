/*
 * Gives the application its style, font, Japanese locale and Qt's own Japanese texts; only the
 * last decides the result.
 */
#include "ApplicationSetUp.h"

#include "DialogFont.h"
#include "DialogTemplate.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

namespace {

bool InstallQtCatalogue(QApplication& app)
{
    // The application owns the catalogue, which has to live as long as it is installed. One that
    // fails to load is deleted at once.
    auto* pCatalogue = new QTranslator(&app);
    if (!pCatalogue->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete pCatalogue;
        return false;
    }
    return QApplication::installTranslator(pCatalogue);
}

} // namespace

bool SetUpApplication(QApplication& app)
{
    // The plain Windows look is the nearest to what the dialogs were drawn for.
    if (QStyle* pStyle = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(pStyle);
    QApplication::setFont(DialogFont(kDialogFont, 9));
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    return InstallQtCatalogue(app);
}
