/*
 * Loads Qt's own Dutch texts on request and removes them again, holding the translator for as long
 * as it is installed.
 */
#include "qt_translations.h"

#include "log_file.h"

#include <QCoreApplication>
#include <QLibraryInfo>

ZQtTranslations::~ZQtTranslations()
{
    UseEnglish();
}

QString ZQtTranslations::Folder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool ZQtTranslations::UseDutch()
{
    if (m_dutch)
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_nl"), Folder())) {
        Log("Qt's Dutch translations (qtbase_nl) are not installed in %s", Folder().toUtf8().constData());
        return false;
    }
    QCoreApplication::installTranslator(translator.get());
    // installTranslator does not take ownership, so the member keeps the translator alive. It is
    // set only after success, so a failed load can be tried again.
    m_dutch = std::move(translator);
    return true;
}

void ZQtTranslations::UseEnglish()
{
    if (!m_dutch)
        return;
    // This also runs from the destructor, when the application object may already be gone.
    if (QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_dutch.get());
    m_dutch.reset();
}
