#pragma once
// Qt's own texts (dialog buttons, file and colour dialogs, window menus) in
// the program's language. Qt speaks English by itself; its Dutch comes from
// the translations installed with Qt (Debian: qt6-translations-l10n).
#include <QString>
#include <QTranslator>

#include <memory>

class ZQtTranslations {
public:
    ZQtTranslations() = default;
    ~ZQtTranslations();
    ZQtTranslations(const ZQtTranslations&) = delete;
    ZQtTranslations& operator=(const ZQtTranslations&) = delete;

    // False when Qt's Dutch translations are not installed: Qt's texts stay English.
    bool UseDutch();
    void UseEnglish();

    // The folder Qt's translations are installed in.
    static QString Folder();

private:
    std::unique_ptr<QTranslator> m_dutch;
};
