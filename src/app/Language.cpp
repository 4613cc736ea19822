/*
 * Keeps one process-wide record of the installed translators and the current language code.
 * InstallUiLanguage always removes the earlier translators first, then either loads the program's
 * English texts from the resources or tries Qt's zh_CN texts from Qt's translations folder.
 * SavedUiLanguage and SaveUiLanguage read and write the key ui/language in an INI file; reading
 * normalizes the value through UiLanguageCode.
 */
#include "app/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

#include <memory>

namespace {

const char* const KEY_LANGUAGE = "ui/language";

// QCoreApplication::installTranslator does not take ownership. The unique_ptrs therefore keep each
// translator alive for as long as it is installed.
struct CInstalled
{
    QString strCode = QLatin1String(UI_LANGUAGE_CHINESE);
    std::unique_ptr<QTranslator> pProgram; // the program's texts (English)
    std::unique_ptr<QTranslator> pQt;      // Qt's own texts (Chinese)
};

CInstalled& Installed()
{
    static CInstalled s;
    return s;
}

// The translator is removed from the application before it is destroyed, so the application never
// holds a pointer to a deleted translator.
void Remove(std::unique_ptr<QTranslator>& p)
{
    if (p) {
        QCoreApplication::removeTranslator(p.get());
        p.reset();
    }
}

} // namespace

// " EN-us " becomes "en-us", which starts with "en-", so the result is "en". "english" gives
// empty, because the code must stand alone or be followed by '_' or '-'.
QString UiLanguageCode(const QString& strText)
{
    const QString s = strText.trimmed().toLower();
    for (const char* pszCode : {UI_LANGUAGE_CHINESE, UI_LANGUAGE_ENGLISH}) {
        const QLatin1String code(pszCode);
        if (s == code || s.startsWith(code + u'_') || s.startsWith(code + u'-'))
            return code;
    }
    return QString();
}

QString SavedUiLanguage(const QString& strConfigPath)
{
    const QSettings config(strConfigPath, QSettings::IniFormat);
    const QString strCode = UiLanguageCode(config.value(QLatin1String(KEY_LANGUAGE)).toString());
    // A missing key, an empty value or an unknown code all read as Chinese.
    return strCode.isEmpty() ? QLatin1String(UI_LANGUAGE_CHINESE) : strCode;
}

void SaveUiLanguage(const QString& strConfigPath, const QString& strCode)
{
    QSettings config(strConfigPath, QSettings::IniFormat);
    config.setValue(QLatin1String(KEY_LANGUAGE), strCode);
}

bool InstallUiLanguage(const QString& strCode)
{
    CInstalled& installed = Installed();
    Remove(installed.pProgram);
    Remove(installed.pQt);
    // The code is reset before loading, so if loading the English file fails the function returns
    // false with no translators installed and CurrentUiLanguage reporting Chinese.
    installed.strCode = QLatin1String(UI_LANGUAGE_CHINESE);
    if (strCode == QLatin1String(UI_LANGUAGE_ENGLISH)) {
        auto pProgram = std::make_unique<QTranslator>();
        if (!pProgram->load(QStringLiteral(":/i18n/stakora_en.qm")))
            return false;
        QCoreApplication::installTranslator(pProgram.get());
        installed.pProgram = std::move(pProgram);
        installed.strCode = strCode;
        return true;
    }
    // Qt's own dialogs (file dialogs, standard buttons) in Chinese, like the rest of the window.
    auto pQt = std::make_unique<QTranslator>();
    // A missing Qt Chinese translation is not an error: the function still returns true and Qt's
    // dialogs keep their built-in texts.
    if (pQt->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(pQt.get());
        installed.pQt = std::move(pQt);
    }
    return true;
}

QString CurrentUiLanguage()
{
    return Installed().strCode;
}
