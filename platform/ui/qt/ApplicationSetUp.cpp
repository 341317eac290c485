#include "platform/ui/qt/ApplicationSetUp.h"

#include "platform/ui/qt/DialogFont.h"
#include "platform/ui/DialogTemplate.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QStyleFactory>
#include <QTranslator>

namespace {

bool InstallQtCatalogue(QApplication& app)
{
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
    // The plain Windows look is the nearest to what the dialogs were drawn
    // for, with its black outer shadow: the default button's frame shows.
    if (QStyle* pStyle = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(pStyle);
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Shadow, Qt::black);
    QApplication::setPalette(palette);
    QApplication::setFont(DialogFont(kDialogFont, 9));
    // Qt's dialogs name file types in the default locale's language.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    return InstallQtCatalogue(app);
}
